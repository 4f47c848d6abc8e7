// The escaped starter of the tests: a lone surrogate cannot travel through a
// Linux argument or a UTF-8 file name, so this program takes the command line
// it starts, and any variables it sets for it, written with \uXXXX escapes:
//
//   zylescapedstart.exe [NAME=escaped-value ...] -- escaped-command-line
//
// It sets each variable through the wide interface, starts the line (its own
// standard handles handed on, its current folder and environment inherited),
// waits and exits with the child's full status; 0xE5C0 with a message when
// the line cannot be started or the arguments are not as above.
#include <windows.h>
#include <shellapi.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "escaped_text.h"
#include "start_retry.h"

static const DWORD notStarted = 0xE5C0;

static std::string narrowArgument(const wchar_t *wide)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, NULL, 0, NULL, NULL);
    std::string out(size > 0 ? (size_t)size : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, &out[0], size, NULL, NULL);
    out.resize(out.size() - 1);
    return out;
}

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    int i = 1;
    for (; arguments && i < count && wcscmp(arguments[i], L"--") != 0; i++) {
        std::wstring assignment = unescapeUnits(narrowArgument(arguments[i]));
        size_t equals = assignment.find(L'=', 1);
        if (equals == std::wstring::npos) {
            fputs("zylescapedstart: a variable is written NAME=value\n", stderr);
            return (int)notStarted;
        }
        std::wstring name = assignment.substr(0, equals);
        SetEnvironmentVariableW(name.c_str(), assignment.c_str() + equals + 1);
    }
    if (!arguments || i + 2 != count) {
        fputs("zylescapedstart: usage: [NAME=value ...] -- command-line\n", stderr);
        return (int)notStarted;
    }
    std::wstring line = unescapeUnits(narrowArgument(arguments[i + 1]));
    STARTUPINFOW startup = ownStandardHandles();
    PROCESS_INFORMATION child = {};
    DWORD startError = 0;
    if (!startRetrying("zylescapedstart", &line[0], CREATE_UNICODE_ENVIRONMENT, NULL, NULL,
                       &startup, &child, &startError)) {
        fprintf(stderr, "zylescapedstart: cannot start the line: error %lu\n", startError);
        return (int)notStarted;
    }
    CloseHandle(child.hThread);
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = notStarted;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hProcess);
    return (int)status;
}
