// A stand-in for the programs the front ends start. It records what reached
// it as one JSON line (its raw command line, its argv as the C runtime split
// it, its environment, its current directory and what its standard handles
// are) and ends with the status the test chose.
//
//   ZYL_STANDIN_LOG     file to append the record to (standard output if unset)
//   ZYL_STANDIN_STATUS  exit status, decimal or 0x hex (default 0)
//   ZYL_STANDIN_STDOUT  text to write to standard output after recording
//   ZYL_STANDIN_STDERR  text to write to standard error after recording
//   ZYL_STANDIN_SPAWN   a command line to start, not waited for, after
//                       recording; it runs without ZYL_STANDIN_SPAWN and with
//                       ZYL_STANDIN_SPAWN_SLEEP_MS as its ZYL_STANDIN_SLEEP_MS
//   ZYL_STANDIN_SPAWN_INHERIT  when set, that child is a worker left behind
//                       the usual way: it inherits our handles, breaks away
//                       from our job and runs detached from the console
//   ZYL_STANDIN_SLEEP_MS milliseconds to wait before ending (default 0)
//   ZYL_STANDIN_TAKE_INTERRUPTS  when set, Ctrl-C and Ctrl-Break are handled
//                       (counted) and the work goes on; the handler is in
//                       place before the record is written
//   ZYL_STANDIN_MARKER  a file written when the sleep is over, holding
//                       "interrupts: <count>"
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

#include <string>

#include "json_out.h"
#include "process_record.h"

static void writeVariableText(const wchar_t *name, FILE *stream)
{
    const wchar_t *text = _wgetenv(name);
    if (text && *text) {
        fputs(toUtf8(text).c_str(), stream);
        fflush(stream);
    }
}

// Starts the command line of ZYL_STANDIN_SPAWN as a child of our own.
static void spawnOwnChild(void)
{
    const wchar_t *spawn = _wgetenv(L"ZYL_STANDIN_SPAWN");
    if (!spawn || !*spawn)
        return;
    std::wstring line = spawn;
    const wchar_t *sleep = _wgetenv(L"ZYL_STANDIN_SPAWN_SLEEP_MS");
    SetEnvironmentVariableW(L"ZYL_STANDIN_SLEEP_MS", sleep ? sleep : L"0");
    SetEnvironmentVariableW(L"ZYL_STANDIN_SPAWN", NULL);
    const wchar_t *inherit = _wgetenv(L"ZYL_STANDIN_SPAWN_INHERIT");
    BOOL worker = inherit && *inherit;
    SetEnvironmentVariableW(L"ZYL_STANDIN_SPAWN_INHERIT", NULL);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    DWORD flags = worker ? CREATE_BREAKAWAY_FROM_JOB | DETACHED_PROCESS : 0;
    // Under load Wine now and then fails a start it could make: tried again.
    BOOL started = FALSE;
    for (int tries = 0; !started && tries < 3; tries++)
        started = CreateProcessW(NULL, &line[0], NULL, NULL, worker, flags, NULL, NULL, &startup,
                                 &child) || GetLastError() != ERROR_INTERNAL_ERROR;
    if (started && child.hProcess) {
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
}

static volatile LONG interrupts;

static BOOL WINAPI takeInterrupt(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    InterlockedIncrement(&interrupts);
    return TRUE;
}

static void writeMarker(void)
{
    const wchar_t *marker = _wgetenv(L"ZYL_STANDIN_MARKER");
    if (!marker || !*marker)
        return;
    FILE *file = _wfopen(marker, L"w");
    if (file) {
        fprintf(file, "interrupts: %ld\n", interrupts);
        fclose(file);
    }
}

int main(int argc, char **argv)
{
    const wchar_t *take = _wgetenv(L"ZYL_STANDIN_TAKE_INTERRUPTS");
    if (take && *take)
        SetConsoleCtrlHandler(takeInterrupt, TRUE);
    recordProcess(argc, argv);
    DWORD sleep = numberFromVariable(L"ZYL_STANDIN_SLEEP_MS", 0);
    spawnOwnChild();

    if (argc == 2 && strcmp(argv[1], "--help") == 0)
        fputs("Usage: Zylterm [options] (stand-in help)\n", stdout);
    writeVariableText(L"ZYL_STANDIN_STDOUT", stdout);
    writeVariableText(L"ZYL_STANDIN_STDERR", stderr);
    fflush(NULL);
    Sleep(sleep);
    writeMarker();
    ExitProcess(numberFromVariable(L"ZYL_STANDIN_STATUS", 0));
}
