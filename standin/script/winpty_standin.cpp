// A stand-in for the console adapter winpty.exe. It records what reached it,
// as the recorder does, then answers "--version" with status 0 or runs its
// first argument with the others and ends with that program's status.
#include <stdio.h>
#include <string.h>

#include <string>

#include <windows.h>
#include <shellapi.h>

#include "process_record.h"

// The Windows quoting of one argument, so the child gets it back unchanged.
static void appendQuotedWide(std::wstring &line, const wchar_t *arg)
{
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t *p = arg; *p; p++) {
        if (*p == L'\\') {
            backslashes++;
            continue;
        }
        line.append(*p == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += *p;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

int main(int argc, char **argv)
{
    recordProcess(argc, argv);
    if (argc >= 2 && strcmp(argv[1], "--version") == 0)
        return 0;
    if (argc < 2) {
        fputs("winpty stand-in: no program to run\n", stderr);
        return 1;
    }

    int wideCount = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    std::wstring line;
    for (int i = 1; wide && i < wideCount; i++) {
        if (i > 1)
            line += L' ';
        appendQuotedWide(line, wide[i]);
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    if (!wide || !CreateProcessW(NULL, &line[0], NULL, NULL, TRUE, 0, NULL, NULL, &startup, &child)) {
        fprintf(stderr, "winpty stand-in: cannot start %s\n", argv[1]);
        return 1;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    return (int)status;
}
