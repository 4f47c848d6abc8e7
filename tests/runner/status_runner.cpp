// Runs one test program and records, in the file that ZYL_TEST_STATUS_FILE
// names, the status it ended with as this platform reports it: all 32 bits
// of GetExitCodeProcess, written before this process ends. Off Windows the
// wrapper script then exits with that status, so nothing that happens to
// Wine's own processes after the program has ended changes a verdict.
//
//   zyltestrunner.exe <program> [arguments...]
//
// The program gets the command line that follows this program's name as it
// stands, the standard handles, the console (or none) and the environment,
// less ZYL_TEST_STATUS_FILE. The file says "started" from this program's
// first step until the status replaces it, and stays so when the program
// cannot be started.
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

#include "start_retry.h"

static const wchar_t statusVariable[] = L"ZYL_TEST_STATUS_FILE";

// A test program may send Ctrl-C to its whole console; it is meant for the
// program, and this process waits on regardless. A handler, unlike ignoring
// the signal, is not passed on to the child.
static BOOL WINAPI waitOn(DWORD)
{
    return TRUE;
}

static void inheritable(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE)
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
}

static int writeText(const wchar_t *path, const char *text, int length)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD written = 0;
    BOOL whole = WriteFile(file, text, (DWORD)length, &written, NULL) && written == (DWORD)length;
    return CloseHandle(file) && whole;
}

static int writeStatus(const wchar_t *path, DWORD status)
{
    char text[16];
    return writeText(path, text, snprintf(text, sizeof text, "%lu\n", (unsigned long)status));
}

int main()
{
    static wchar_t statusFile[32768];
    DWORD named = GetEnvironmentVariableW(statusVariable, statusFile, 32768);
    if (named == 0 || named >= 32768) {
        fprintf(stderr, "zyltestrunner: ZYL_TEST_STATUS_FILE names no file\n");
        return 125;
    }
    SetEnvironmentVariableW(statusVariable, NULL);
    // Until the status replaces it: this process ran, so whatever happens
    // next is the test's and is not tried again.
    if (!writeText(statusFile, "started\n", 8)) {
        fprintf(stderr, "zyltestrunner: cannot write the status file: error %lu\n",
                (unsigned long)GetLastError());
        return 125;
    }

    wchar_t *line = GetCommandLineW();
    line += programNameLength(line);
    line += wcsspn(line, L" \t");
    if (!*line) {
        fprintf(stderr, "usage: zyltestrunner <program> [arguments...]\n");
        return 125;
    }

    SetConsoleCtrlHandler(waitOn, TRUE);
    inheritable(STD_INPUT_HANDLE);
    inheritable(STD_OUTPUT_HANDLE);
    inheritable(STD_ERROR_HANDLE);
    STARTUPINFOW startup = ownStandardHandles();
    // Without a console here the program gets none either (a console
    // program would otherwise be given a new one), as when started alone.
    DWORD flags = GetConsoleWindow() || GetConsoleCP() ? 0 : DETACHED_PROCESS;
    PROCESS_INFORMATION child = {};
    DWORD startError = 0;
    if (!startRetrying("zyltestrunner", line, flags, NULL, NULL, &startup, &child, &startError)) {
        fprintf(stderr, "zyltestrunner: cannot start %ls: error %lu\n", line,
                (unsigned long)startError);
        return 125;
    }
    CloseHandle(child.hThread);
    DWORD status = 0;
    if (WaitForSingleObject(child.hProcess, INFINITE) != WAIT_OBJECT_0
        || !GetExitCodeProcess(child.hProcess, &status)) {
        fprintf(stderr, "zyltestrunner: cannot read the status of %ls: error %lu\n", line,
                (unsigned long)GetLastError());
        return 125;
    }
    CloseHandle(child.hProcess);
    if (!writeStatus(statusFile, status)) {
        fprintf(stderr, "zyltestrunner: cannot write the status file: error %lu\n",
                (unsigned long)GetLastError());
        return 125;
    }
    return (int)status;
}
