#include "frontend.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "child_job.h"
#include "child_trace.h"
#include "command_road.h"

enum { STATUS_REFUSED = 1, STATUS_TOO_LONG = 27 };

// Every child starts here: inside this front end's job, so that it ends with
// us, and is waited for. With `handOver` the output handle is closed as soon
// as the child holds its own copy.
static BOOL startAndWait(const char *application, char *commandLine, int wholeTree,
                         HANDLE output, BOOL handOver, DWORD *exitCode)
{
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;

    // Without explicit handles the child takes this process's standard
    // handles, which a caller may have redirected with SetStdHandle.
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    if (output != NULL) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = output;
    }

    // What we wrote must come before what the child writes.
    fflush(NULL);
    PROCESS_INFORMATION child = {};
    HANDLE job = NULL;
    BOOL created = startTiedChild(application, commandLine, &attributes, &startup, wholeTree,
                                  &child, &job);
    if (handOver && output)
        CloseHandle(output);
    if (!created)
        return FALSE;
    CloseHandle(child.hThread);
    WaitForSingleObject(child.hProcess, INFINITE);
    if (!GetExitCodeProcess(child.hProcess, exitCode))
        *exitCode = (DWORD)-1;
    CloseHandle(child.hProcess);
    releaseJob(job);
    return TRUE;
}

BOOL startProgram(const char *program, char *commandLine, HANDLE output, DWORD *exitCode)
{
    if (traceRequested()) {
        Road road = {ROAD_DIRECT, program, strlen(program), (char *)program, NULL};
        traceChild(&road, commandLine);
        if (traceOnly()) {
            if (output)
                CloseHandle(output);
            *exitCode = 0;
            return TRUE;
        }
    }
    return startAndWait(program, commandLine, 0, output, TRUE, exitCode);
}

static char *copyOf(const char *text, size_t length)
{
    char *copy = (char *)malloc(length + 1);
    if (!copy)
        fatalError("Allocation error");
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// Read in the wide form and converted once: the narrow call may stop short
// of a multi-byte character without saying so through its count, and fails
// for a full path over MAX_PATH. GetFullPathNameW with no buffer gives the
// size with the terminator; into a buffer, the length without it, or the
// size needed when the path has grown in between (then tried again).
static char *fullPathOf(const char *candidate)
{
    int wideSize = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, candidate, -1, NULL, 0);
    if (wideSize <= 0)
        return NULL;
    wchar_t *wide = (wchar_t *)malloc(sizeof(wchar_t) * (size_t)wideSize);
    if (!wide)
        fatalError("Allocation error");
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, candidate, -1, wide, wideSize);
    char *full = NULL;
    DWORD size = GetFullPathNameW(wide, 0, NULL, NULL);
    for (int tries = 0; size > 0 && tries < 3 && !full; tries++) {
        wchar_t *fullWide = (wchar_t *)malloc(sizeof(wchar_t) * size);
        if (!fullWide)
            fatalError("Allocation error");
        DWORD length = GetFullPathNameW(wide, size, fullWide, NULL);
        if (length > 0 && length < size)
            full = narrowFromWide(fullWide, (int)length);
        size = length >= size ? length : 0;
        free(fullWide);
    }
    free(wide);
    return full;
}

static int takeFirstFile(const char *candidate, void *context)
{
    DWORD attributes = GetFileAttributesA(candidate);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    *(char **)context = fullPathOf(candidate);
    return *(char **)context != NULL;
}

// The file the command processor would run for `program`, or null.
static char *resolveProgram(const char *program, size_t length, void *)
{
    char *word = copyOf(program, length);
    char *found = NULL;
    forEachCandidate(word, length, getenv("PATH"), getenv("PATHEXT"), takeFirstFile, &found);
    free(word);
    return found;
}

// COMSPEC, or the system's own cmd.exe: a bare "cmd.exe" would be looked
// for in the current folder first.
static const char *processorName(void)
{
    const char *processor = getenv("COMSPEC");
    if (processor && *processor)
        return processor;
    static char systemProcessor[MAX_PATH + sizeof "\\cmd.exe"];
    if (!systemProcessor[0]) {
        UINT length = GetSystemDirectoryA(systemProcessor, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            systemProcessor[0] = '\0';
        strcat(systemProcessor, length > 0 && length < MAX_PATH ? "\\cmd.exe" : "cmd.exe");
    }
    return systemProcessor;
}

// "<processor>" /c <line>: the processor strips the line's outer pair of
// quotes and runs the rest, as system() would have it do.
static char *processorCommand(const char *line)
{
    const char *processor = processorName();
    size_t size = strlen(processor) + strlen(line) + sizeof "\"\" /c ";
    char *command = (char *)malloc(size);
    if (!command)
        fatalError("Allocation error");
    snprintf(command, size, "\"%s\" /c %s", processor, line);
    return command;
}

// The command line the chosen road hands to CreateProcess: the line without
// its outer pair for a program, the processor's own line for the processor.
static char *commandFor(const Road *road, const char *line)
{
    if (road->kind == ROAD_PROCESSOR)
        return processorCommand(line);
    return copyOf(line + 1, strlen(line) - 2);
}

// Runs `command` (what commandFor made of the line, null on a road that
// starts nothing) on the chosen road.
static int runOnRoad(const Road *road, char *command, HANDLE output)
{
    switch (road->kind) {
    case ROAD_REFUSED:
        fprintf(stderr, "command not run: %s\n", road->reason);
        return STATUS_REFUSED;
    case ROAD_TOO_LONG:
        fputs("command line too long\n", stderr);
        return STATUS_TOO_LONG;
    case ROAD_NOT_FOUND:
        fprintf(stderr, "unable to run %.*s\n", (int)road->programLength, road->program);
        return STATUS_NOT_STARTED;
    case ROAD_DIRECT:
    case ROAD_PROCESSOR:
        break;
    }
    DWORD status = 0;
    int processor = road->kind == ROAD_PROCESSOR;
    if (!startAndWait(processor ? NULL : road->file, command, processor, output, FALSE, &status)) {
        if (output == NULL)
            fprintf(stderr, "unable to run %.*s\n", (int)road->programLength, road->program);
        return STATUS_NOT_STARTED;
    }
    return (int)status;
}

static int runWithOutput(const char *line, const LineShape *shape, HANDLE output)
{
    Road road;
    chooseRoad(line, shape, processorName(), resolveProgram, NULL, &road);
    int starts = road.kind == ROAD_DIRECT || road.kind == ROAD_PROCESSOR;
    char *command = starts ? commandFor(&road, line) : NULL;
    if (traceRequested())
        traceChild(&road, command ? command : line);
    int status = traceOnly() ? 0 : runOnRoad(&road, command, output);
    free(command);
    free(road.file);
    return status;
}

int runCommandLine(const char *line, const LineShape *shape)
{
    return runWithOutput(line, shape, NULL);
}

int runDiscardingOutput(const char *program, const char *arguments)
{
    // ""<program>" <arguments>", as a composer would have made it.
    size_t size = strlen(program) + strlen(arguments) + sizeof "\"\"\" \"";
    char *line = (char *)malloc(size);
    if (!line)
        fatalError("Allocation error");
    snprintf(line, size, "\"\"%s\"%s%s\"", program, *arguments ? " " : "", arguments);
    LineShape shape = {1, strlen(program)};

    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inheritable, OPEN_EXISTING, 0, NULL);
    int status = STATUS_NOT_STARTED;
    if (nul != INVALID_HANDLE_VALUE) {
        status = runWithOutput(line, &shape, nul);
        CloseHandle(nul);
    }
    free(line);
    return status;
}
