#include "child_process.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "child_job.h"
#include "child_road.h"
#include "child_trace.h"
#include "child_word.h"
#include "code_page_process.h"
#include "exact_text.h"
#include "failure_report.h"
#include "fatal_error.h"
#include "inexact_message.h"
#include "narrow_text.h"
#include "network_folder.h"
#include "processor_folder.h"
#include "program_search.h"
#include "refusal_text.h"

// How a start ended, where it ended without the child's status.
enum StartFailure { START_FAILED = -1, OUTPUT_NOT_EMPTIED = -2, START_STATUS_UNREAD = -3 };

// Every child starts here: inside this front end's job, so that it ends with
// us, and is waited for. It inherits its standard handles and nothing else:
// the output handle, if any, as its standard output and error with our
// standard input, else our own three, which a caller may have redirected
// with SetStdHandle. The output handle is closed (and cleared) as soon as
// the child holds its own copy. The child's exit code, or a StartFailure.
static long long startAndWait(const char *application, char *commandLine, int wholeTree,
                              HANDLE *outputHandle, int emptyOutput)
{
    HANDLE output = *outputHandle;
    ChildStart start = {};
    start.application = application;
    start.commandLine = commandLine;
    start.input = GetStdHandle(STD_INPUT_HANDLE);
    start.output = output ? output : GetStdHandle(STD_OUTPUT_HANDLE);
    start.error = output ? output : GetStdHandle(STD_ERROR_HANDLE);
    start.emptyFirst = output && emptyOutput ? output : NULL;
    start.wholeTree = wholeTree;

    // What we wrote must come before what the child writes.
    fflush(NULL);
    PROCESS_INFORMATION child = {};
    HANDLE job = NULL;
    StartOutcome outcome = startTiedChild(&start, &child, &job);
    if (outcome != START_RUNNING)
        return outcome == START_NOT_EMPTIED ? OUTPUT_NOT_EMPTIED : START_FAILED;
    if (output) {
        CloseHandle(output);
        *outputHandle = NULL;
    }
    CloseHandle(child.hThread);
    // A child that cannot be waited for is not left running untied.
    if (WaitForSingleObject(child.hProcess, INFINITE) != WAIT_OBJECT_0) {
        endTiedChild(child.hProcess, job);
        CloseHandle(child.hProcess);
        return START_STATUS_UNREAD;
    }
    DWORD exitCode = 0;
    BOOL read = GetExitCodeProcess(child.hProcess, &exitCode);
    CloseHandle(child.hProcess);
    releaseJob(job);
    return read ? (long long)exitCode : (long long)START_STATUS_UNREAD;
}

static char *copyOf(const char *text, size_t length)
{
    char *copy = (char *)malloc(length + 1);
    if (!copy)
        fatalError(MESSAGE_ALLOCATION);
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
    wchar_t *wide = wideFromNarrow(candidate);
    if (!wide)
        return NULL;
    char *full = NULL;
    DWORD size = GetFullPathNameW(wide, 0, NULL, NULL);
    for (int tries = 0; size > 0 && tries < 3 && !full; tries++) {
        wchar_t *fullWide = (wchar_t *)malloc(sizeof(wchar_t) * size);
        if (!fullWide)
            fatalError(MESSAGE_ALLOCATION);
        DWORD length = GetFullPathNameW(wide, size, fullWide, NULL);
        if (length > 0 && length < size)
            full = narrowFromWide(fullWide, (int)length);
        size = length >= size ? length : 0;
        free(fullWide);
    }
    free(wide);
    return full;
}

// A file on disk: not a folder, and not a device, whether by its name (never
// opened then: a port or the console would be), by its attributes, or by
// what the platform reports for it once opened (a pipe, a console, a port).
// Opened for no access, which asks only for its type and works whoever else
// holds the file; one that cannot be opened even so (a pipe with no free
// instance) could not be started either.
static int isDiskFile(const char *path)
{
    if (namesDevice(path, strlen(path), processCodePage()))
        return 0;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES
        || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return 0;
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    DWORD type = GetFileType(file);
    CloseHandle(file);
    return type == FILE_TYPE_DISK;
}

static int takeFirstFile(const char *candidate, void *context)
{
    if (!isDiskFile(candidate))
        return 0;
    *(char **)context = fullPathOf(candidate);
    return *(char **)context != NULL;
}

// The file the command processor would run for `program`, or null.
static char *searchProgram(const char *program, size_t length)
{
    char *word = copyOf(program, length);
    char *found = NULL;
    // The current folder comes first unless NoDefaultCurrentDirectoryInExePath
    // is set, as the processor decides it.
    int searchCurrent = NeedCurrentDirectoryForExePathA(word) != 0;
    // Only entries and extensions read exactly: one the runtime would hand
    // over replaced names another folder.
    char *path = readablePath();
    char *pathExt = exactVariable("PATHEXT");
    forEachCandidate(word, length, path, pathExt, searchCurrent, takeFirstFile, &found,
                     processCodePage());
    free(pathExt);
    free(path);
    free(word);
    return found;
}

// The program's file, looked for once in a run: when the system's processor
// takes over from COMSPEC, its road runs the file the first search found,
// not whatever a second search would find.
struct Resolution {
    int searched;
    char *file;
};

static char *resolveOnce(const char *program, size_t length, void *context)
{
    Resolution *resolution = (Resolution *)context;
    if (!resolution->searched) {
        resolution->file = searchProgram(program, length);
        resolution->searched = 1;
    }
    return resolution->file ? copyOf(resolution->file, strlen(resolution->file)) : NULL;
}

// The system folder's cmd.exe, never one found from the current folder.
static const char *systemProcessor(void)
{
    static char processor[MAX_PATH + sizeof "\\cmd.exe"];
    if (!processor[0]) {
        UINT length = GetSystemDirectoryA(processor, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            processor[0] = '\0';
        strcat(processor, length > 0 && length < MAX_PATH ? "\\cmd.exe" : "cmd.exe");
    }
    return processor;
}

// A drive and a separator, or two separators (a share).
static int isAbsolutePath(const char *path)
{
    if (isPathSeparator(path[0]))
        return isPathSeparator(path[1]);
    return ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))
        && path[1] == ':' && isPathSeparator(path[2]);
}

// COMSPEC only where it names an existing file by its full path: a relative
// one would be looked for from the current folder, one in quotes or with an
// unexpanded variable names nothing.
static const char *chosenProcessor(void)
{
    // Read once, exactly, and kept: the road names it. (Not a local static
    // with an initializer: its guard would bring in the runtime's thread and
    // exception support.)
    static int processorRead;
    static char *processor;
    if (!processorRead) {
        processor = exactVariable("COMSPEC");
        processorRead = 1;
    }
    if (processor && isAbsolutePath(processor) && isDiskFile(processor))
        return processor;
    return systemProcessor();
}

// The command's message that `what` did not start, and its status.
static int reportNotStarted(const ChildCommand *command, const char *what)
{
    if (command->notStarted == FAILURE_NOT_STARTED)
        return reportFailureDetail(FAILURE_NOT_STARTED, what);
    return reportFailure(command->notStarted);
}

// What a refusal shows of the text refused (the current folder for the
// network folder's), escaped as the inexact line's refusal escapes it, with
// "..." where it was cut; empty when there is none or it cannot be read.
static void showRefused(const Road *road, char *shown, size_t size)
{
    wchar_t *wide = NULL;
    if (road->refusedPart == REFUSED_FOLDER)
        wide = wideCurrentFolder(MESSAGE_ALLOCATION);
    else if (road->refusedText)
        wide = wideFromNarrow(road->refusedText);
    shown[0] = '\0';
    if (!wide)
        return;
    if (escapeWideArgument(wide, shown, size) >= size && size > 4)
        memcpy(shown + size - 4, "...", 4);
    free(wide);
}

// The refusal of a line that would not reach its program unchanged; its
// status.
static int reportRefusal(const Road *road)
{
    char shown[512];
    showRefused(road, shown, sizeof shown);
    int named = road->refusedPart == REFUSED_FOLDER || road->refusedText;
    char message[1024];
    composeRefusal(message, sizeof message, road->refusedPart, road->refusedNumber,
                   named ? shown : NULL, road->reason);
    return reportFailureLine(FAILURE_NOT_RUN, message, 0);
}

// The child ran, but its status cannot be had: not taken for a success. A
// command whose not-started message is empty (a probe) stays silent here too.
static int reportStatusUnread(const ChildCommand *command, const char *what)
{
    if (command->notStarted == FAILURE_NOT_STARTED_QUIET)
        return failureRow(FAILURE_STATUS_UNREAD).status;
    return reportFailureDetail(FAILURE_STATUS_UNREAD, what);
}

// Why nothing starts, in the front end's own words; returns the status.
static int reportWithoutChild(const ChildCommand *command, const Road *road)
{
    switch (road->kind) {
    case ROAD_REFUSED:
        return reportRefusal(road);
    case ROAD_TOO_LONG:
        return reportFailure(FAILURE_LINE_TOO_LONG);
    case ROAD_NOT_FOUND:
        return reportNotStarted(command, command->program);
    default:
        return 0;
    }
}

// The road for `processor`, traced. Whether a child is to start on it; when
// none is, *status is the status to end with (after its message).
static int prepare(const ChildCommand *command, const char *processor, Resolution *resolution,
                   Road *road, int *status)
{
    chooseRoad(command, processor, resolveOnce, resolution, road);
    if (!road->commandLine)
        fatalError(MESSAGE_ALLOCATION);
    if ((road->kind == ROAD_PROCESSOR || road->kind == ROAD_BUILTIN)
        && processorRefusesCurrentFolder()) {
        road->kind = ROAD_REFUSED;
        road->reason = networkFolderRefusal;
        road->refusedPart = REFUSED_FOLDER;
        road->refusedText = NULL;
    }
    if (traceRequested())
        traceChild(road);
    if (roadStarts(road->kind)) {
        *status = 0;
        return !traceOnly();
    }
    *status = reportWithoutChild(command, road);
    return 0;
}

// Starts the road's line and waits: the child's exit code or a
// StartFailure. The road says whether the child's own children stay tied.
static long long startRoad(const ChildCommand *command, const Road *road, HANDLE *output)
{
    return startAndWait(road->application, road->commandLine, tiesWholeTree(command, road->kind),
                        output, command->emptyOutput);
}

int runChild(ChildCommand *command)
{
    // Its texts came from this process: they are in its code page.
    command->codePage = &processCodePage();
    HANDLE output = (HANDLE)command->output;
    command->output = NULL;
    Road road;
    Resolution resolution = {0, NULL};
    const char *processor = chosenProcessor();
    int status = 0;
    int starting = prepare(command, processor, &resolution, &road, &status);
    long long started = starting ? startRoad(command, &road, &output) : (long long)START_FAILED;
    // A COMSPEC that names a file that cannot be started: the system's own
    // processor takes over, as the runtime's system() would have it.
    if (starting && started == START_FAILED && road.kind != ROAD_DIRECT
        && processor != systemProcessor()) {
        releaseRoad(&road);
        processor = systemProcessor();
        starting = prepare(command, processor, &resolution, &road, &status);
        started = starting ? startRoad(command, &road, &output) : (long long)START_FAILED;
    }
    if (starting && started >= 0)
        status = (int)(DWORD)started;
    else if (starting && started == OUTPUT_NOT_EMPTIED)
        status = reportFailure(FAILURE_OUTPUT_NOT_OPENED);
    else if (starting && started == START_STATUS_UNREAD)
        status = reportStatusUnread(command, road.kind == ROAD_DIRECT ? command->program : processor);
    else if (starting)
        status = reportNotStarted(command, road.kind == ROAD_DIRECT ? command->program : processor);
    if (output)
        CloseHandle(output);
    releaseRoad(&road);
    free(resolution.file);
    return status;
}

int runChildDiscardingOutput(ChildCommand *command)
{
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                             OPEN_EXISTING, 0, NULL);
    if (nul == INVALID_HANDLE_VALUE)
        return failureRow(FAILURE_NOT_STARTED_QUIET).status;
    command->output = nul;
    command->notStarted = FAILURE_NOT_STARTED_QUIET;
    return runChild(command);
}
