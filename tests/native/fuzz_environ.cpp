// libFuzzer target for the environment file reader's pure work, over a
// table environment. The input is the file, with one escape so that short
// inputs can make long lines and deep nesting:
//   0xFF, count (2 bytes, big-endian), length L (1 byte, 1..8), L bytes
// stands for those L bytes repeated count times (at most 300,000 bytes and
// 2,000 lines in all).
// Checks: no sanitizer report; the report never passes 2,047 characters and
// keeps its closing text; every assignment has a name the rules allow and a
// value a child can receive; and the assignments, the report and the
// environment are exactly those of the plain model in environ_model.cpp.
// Every input is read under UTF-8 and again under the double-byte 932,
// whose trail bytes may be '\\', '{', '}' or a quote's neighbour.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>

#include "environ_model.h"
#include "environment_value.h"
#include "memory_host.h"

static const char *const fuzzPath = "fuzz/Zylcmd_environ";

// Work grows with lines times value length (each line may re-assign a value
// that the previous ones built up), so the decoded file is also cut after
// 2,000 lines: long lines and deep nesting are what is explored, not volume.
static std::string decode(const uint8_t *data, size_t size)
{
    std::string out;
    size_t lines = 0;
    size_t i = 0;
    while (i < size && lines < 2000) {
        if (data[i] == 0xFF && i + 4 <= size) {
            size_t count = (size_t)data[i + 1] << 8 | data[i + 2];
            size_t length = data[i + 3] % 8 + 1;
            i += 4;
            if (i + length > size)
                length = size - i;
            size_t feeds = (size_t)std::count(data + i, data + i + length, '\n');
            for (size_t k = 0; k < count && out.size() < 300000 && lines < 2000; k++) {
                out.append((const char *)data + i, length);
                lines += feeds;
            }
            i += length;
        } else {
            lines += data[i] == '\n';
            out += (char)data[i++];
        }
    }
    return out;
}

static void fail(const char *what)
{
    fprintf(stderr, "environ fuzz: %s\n", what);
    abort();
}

static bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static void startEnvironment(std::map<std::string, std::string> &env)
{
    env = {
        {"HOME", "C:/Users/me"}, {"X", "val"},         {"B", "bee"},
        {"WIN", "C:\\dir\\sub"}, {"EMPTY", ""},        {"NL", "a\\\nb"},
        {"Q", "'\"\\${X}"},      {"BIG", std::string(30000, 'g')},
        // 表 and マ in 932: trail bytes '\\' and '}'.
        {"\x83\x7D", "\x95\x5C"}, {"T", "\x95\x5C\""},
    };
}

// What the reader assigns: checked, digested and applied as _putenv would.
static AssignmentDigest readerAssignments;

static int fuzzAssign(void *context, char *text)
{
    MemoryHost &memory = *(MemoryHost *)context;
    size_t length = strlen(text);
    const char *equals = strchr(text, '=');
    if (!equals || equals == text)
        fail("an assignment without a name");
    std::string name(text, (size_t)(equals - text));
    if (blank(name[0]) || blank(name.back()) || name[0] == '#' ||
        name.find('\n') != std::string::npos)
        fail("an assignment with a name the rules cannot produce");
    // Measured in the code page the text is in, as the platform counts it.
    const CodePage &page = memory.host.codePage ? *memory.host.codePage : codePageUtf8;
    if (!environmentValueFits(equals + 1, page) || !environmentNameFits(name.c_str(), page))
        fail("a name or value no child could receive intact");
    readerAssignments.add(text, length);
    if (equals[1] == '\0')
        memory.environment.erase(name);
    else
        memory.environment[name] = equals + 1;
    free(text);
    return 0;
}

static int textIn932(void *, const char *text, size_t length)
{
    return textInDoubleByte(std::string(text, length), codePage932);
}

// One reading of `file`, under `page` (null: UTF-8), checked.
static void checkUnder(const std::string &file, const CodePage *page)
{
    MemoryHost memory;
    memory.host.assign = fuzzAssign;
    memory.host.codePage = page;
    if (page)
        memory.host.validText = textIn932;
    startEnvironment(memory.environment);
    readerAssignments = AssignmentDigest();
    MemoryRun run = readFromMemory(memory, file, fuzzPath);
    if (run.status != ENVIRON_OK)
        fail("the reader failed");
    if (!memory.errorLines.empty())
        fail("a refused assignment where none is refused");

    const EnvironReport &report = run.report;
    if (report.length > 2047 || report.length != strlen(report.text))
        fail("the report passes 2,047 characters or misstates its length");
    std::string text = report.text;
    if (report.invalid != !text.empty())
        fail("report text and invalid flag disagree");
    if (report.invalid &&
        (text.rfind("\n   File fuzz/Zylcmd_environ contains invalid line(s)", 0) != 0 ||
         text.size() < 22 || text.compare(text.size() - 22, 22, "\n   They were ignored\n") != 0))
        fail("the report lost its opening or closing text");

    std::map<std::string, std::string> environment;
    startEnvironment(environment);
    ModelResult model = modelEnvironFile(file, fuzzPath, environment, page);
    if (model.assignments != readerAssignments)
        fail("the assignments differ from the model's");
    if (model.report != text)
        fail("the report differs from the model's");
    if (environment != memory.environment)
        fail("the environment differs from the model's");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string file = decode(data, size);
    checkUnder(file, nullptr);
    checkUnder(file, &codePage932);
    return 0;
}
