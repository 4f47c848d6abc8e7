// Times one read of a generated environment file (environ_text.h) in a
// fresh process, as the dispatcher reads its site file once:
//   real      readEnvironFile as the programs have it: one _putenv per
//             assignment line, at once (not counted: printed as -1);
//   deferred  what holding the assignments would save, not what the
//             programs do: the same line work (readEnvironLines) over a
//             host that keeps the file's assignments in a table of its own
//             (references to them are answered from it) and hands each
//             variable to _putenv once, with its last value, when the file
//             is done. It leaves the same environment only where the
//             runtime's rules do not show (ASCII names, nothing refused),
//             as in the generated files.
// Prints the time, the time per line, the number of _putenv calls and a
// digest of the resulting environment block, so that the two ways can be
// checked to leave the same environment. Not a test.
//   zylbenchreader real|deferred <lines> <names>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "environ_parse.h"
#include "environ_text.h"
#include "frontend.h"

static long putenvCalls = 0;

struct Deferred {
    FILE *file;
    // The file's assignments: name -> value, "" once removed.
    std::unordered_map<std::string, std::string> assigned;
    std::vector<std::string> order; // first assignment order
    // Variables the file does not assign cannot change during the read.
    std::unordered_map<std::string, std::string> outside;
    std::unordered_map<std::string, bool> outsideSet;
};

static char *deferredReadLine(void *context, char *buffer, int size)
{
    return fgets(buffer, size, ((Deferred *)context)->file);
}

static int deferredAtEnd(void *context)
{
    return feof(((Deferred *)context)->file);
}

static const char *deferredLookup(void *context, const char *name)
{
    Deferred &d = *(Deferred *)context;
    auto found = d.assigned.find(name);
    if (found != d.assigned.end())
        return found->second.empty() ? nullptr : found->second.c_str();
    auto cached = d.outsideSet.find(name);
    if (cached == d.outsideSet.end()) {
        const char *value = getenv(name);
        d.outside[name] = value ? value : "";
        cached = d.outsideSet.emplace(name, value != nullptr).first;
    }
    return cached->second ? d.outside[name].c_str() : nullptr;
}

static int deferredAssign(void *context, char *text)
{
    Deferred &d = *(Deferred *)context;
    const char *equals = strchr(text, '=');
    std::string name(text, (size_t)(equals - text));
    if (!d.assigned.count(name))
        d.order.push_back(name);
    d.assigned[name] = equals + 1;
    free(text);
    return 0;
}

static void deferredWriteLine(void *, const char *text)
{
    fprintf(stderr, "%s\n", text);
}

static int readDeferred(const char *path)
{
    FILE *file = fopen(path, "rt");
    if (!file)
        return 0;
    Deferred d;
    d.file = file;
    EnvironHost host = {&d, deferredReadLine, deferredAtEnd, deferredLookup, deferredAssign,
                        deferredWriteLine, NULL, NULL};
    EnvironReport report;
    if (readEnvironLines(&host, path, &report) == ENVIRON_NO_MEMORY)
        fatalError("allocation failure in reading Zylenviron");
    fclose(file);
    for (const std::string &name : d.order) {
        const std::string &value = d.assigned[name];
        char *text = (char *)malloc(name.size() + value.size() + 2);
        if (!text)
            fatalError("Allocation error");
        snprintf(text, name.size() + value.size() + 2, "%s=%s", name.c_str(), value.c_str());
        putenvCalls++;
        if (_putenv(text) != 0)
            fprintf(stderr, "Problem in setting variable '%s' in Zylenviron\n", name.c_str());
    }
    if (report.invalid)
        fprintf(stderr, "%s\n", report.text);
    return 1;
}

// FNV-1a over the sorted entries of the process environment block.
static unsigned long long environmentDigest(size_t *count)
{
    std::vector<std::string> entries;
    char *block = GetEnvironmentStringsA();
    for (char *entry = block; *entry; entry += strlen(entry) + 1)
        entries.push_back(entry);
    FreeEnvironmentStringsA(block);
    std::sort(entries.begin(), entries.end());
    unsigned long long hash = 1469598103934665603ULL;
    for (const std::string &entry : entries)
        for (char c : entry + '\n')
            hash = (hash ^ (unsigned char)c) * 1099511628211ULL;
    *count = entries.size();
    return hash;
}

static double now(void)
{
    LARGE_INTEGER frequency, t;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)frequency.QuadPart;
}

int main(int argc, char **argv)
{
    if (argc != 4 || (strcmp(argv[1], "real") != 0 && strcmp(argv[1], "deferred") != 0)) {
        fputs("usage: zylbenchreader real|deferred <lines> <names>\n", stderr);
        return 1;
    }
    int lines = atoi(argv[2]);
    int names = atoi(argv[3]);
    char folder[MAX_PATH];
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    if (!GetTempFileNameA(folder, "zbr", 0, path))
        return 1;
    if (!writeGeneratedEnvironFile(path, lines, names))
        return 1;
    _putenv("ZYL_HOME=C:/PROGRA~1/Zyl");

    double start = now();
    if (strcmp(argv[1], "real") == 0) {
        readEnvironFile(path);
        putenvCalls = -1; // one per assignment line, not counted here
    } else {
        readDeferred(path);
    }
    double seconds = now() - start;
    remove(path);
    size_t variables = 0;
    unsigned long long digest = environmentDigest(&variables);
    printf("%s %d lines %d names: %.2f ms, %.0f ns per line, %ld _putenv calls, "
           "%zu variables after, digest %016llx\n",
           argv[1], lines, names, seconds * 1e3, seconds * 1e9 / lines, putenvCalls, variables,
           digest);
    return 0;
}
