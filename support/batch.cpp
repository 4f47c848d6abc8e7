// The batch runner: Zylterm.exe on a script file, its standard output and
// standard error going to an output file, started without the command
// processor.
#include "batch.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "batch_plan.h"
#include "batch_text.h"
#include "child_process.h"
#include "dispatch_plan.h"
#include "exact_text.h"
#include "failure_report.h"
#include "fatal_error.h"
#include "usage_text.h"
#include "variable_setting.h"

// `name` opened for its attributes alone: no sharing mode stands in the way.
static HANDLE openForIdentity(const char *name)
{
    return CreateFileA(name, FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
}

// Whether `name` is the file `file` has open, whatever the spelling of
// either (letter case, relative or full, short form, another hard link): the
// volume and the file index say which file it is. 0 when `name` names no
// file that can be opened.
static int isSameFile(HANDLE file, const char *name)
{
    HANDLE other = openForIdentity(name);
    if (other == INVALID_HANDLE_VALUE)
        return 0;
    BY_HANDLE_FILE_INFORMATION mine, its;
    int same = GetFileInformationByHandle(file, &mine) && GetFileInformationByHandle(other, &its)
        && mine.dwVolumeSerialNumber == its.dwVolumeSerialNumber
        && mine.nFileIndexHigh == its.nFileIndexHigh && mine.nFileIndexLow == its.nFileIndexLow;
    CloseHandle(other);
    return same;
}

// The same for two names, neither opened for writing: what a dry run can
// tell without touching the output file.
static int sameFileByName(const char *output, const char *input)
{
    HANDLE file = openForIdentity(output);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    int same = isSameFile(file, input);
    CloseHandle(file);
    return same;
}

// Whether the real run's open of `name` would succeed, told without
// creating, truncating or opening anything but an existing file: a missing
// name in an existing folder would be created; a folder, a name in a
// missing folder, or a file that cannot be opened for writing as the run
// opens it would not.
static int outputWouldOpen(const char *name)
{
    DWORD attributes = GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return 0;
    HANDLE file = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(file);
    return 1;
}

int runBatch(int startIndex, int argc, char **argv, const char *home, const char *displayName)
{
    static BatchPlan plan;
    switch (planBatch(startIndex, argc, argv, exactVariable("ZYL_BATCH_OPTIONS"), &plan)) {
    case BATCH_HELP:
        writeUsageText(batchHelpText, displayName);
        return 0;
    case BATCH_VERSION:
        writeUsageText(batchVersionText, displayName);
        return 0;
    case BATCH_NO_INPUT:
        return reportFailure(FAILURE_NO_INPUT);
    case BATCH_TOO_LONG:
        return reportFailure(FAILURE_LINE_TOO_LONG);
    case BATCH_RUN:
        break;
    }
    const char *input = argv[plan.inputIndex];
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    if (composeBatch(&command, text, home, input, plan.options) != COMPOSED)
        return reportFailure(FAILURE_LINE_TOO_LONG);
    command.notStarted = FAILURE_BATCH_NOT_STARTED;

    char *madeName = NULL;
    const char *output = plan.outputIndex ? argv[plan.outputIndex] : NULL;
    if (!output) {
        const char *suffix = outputSuffix(input);
        size_t size = strlen(input) + strlen(suffix) + 1;
        madeName = (char *)malloc(size);
        if (!madeName)
            fatalError(MESSAGE_ALLOCATION);
        snprintf(madeName, size, "%s%s", input, suffix);
        output = madeName;
    }
    if (plan.timing)
        putAssignment("ZYL_BATCH=1234");

    if (traceOnly()) {
        // Shown, not run: the output file is left as it is.
        traceNote("the output file is not opened");
        int status;
        if (sameFileByName(output, input))
            status = reportFailure(FAILURE_OUTPUT_IS_INPUT);
        else if (!outputWouldOpen(output))
            status = reportFailure(FAILURE_OUTPUT_NOT_OPENED);
        else
            status = runChild(&command);
        free(madeName);
        return status;
    }

    // Opened without truncating, so that nothing is lost before we know the
    // output is not the script itself and the child has been created. Not
    // inheritable: the starter hands the child a copy of its own.
    HANDLE file = CreateFileA(output, GENERIC_WRITE, FILE_SHARE_READ, NULL, OPEN_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        free(madeName);
        return reportFailure(FAILURE_OUTPUT_NOT_OPENED);
    }
    int created = GetLastError() != ERROR_ALREADY_EXISTS;
    if (isSameFile(file, input)) {
        CloseHandle(file);
        // A script that did not exist before was made by our own open.
        if (created)
            DeleteFileA(output);
        free(madeName);
        return reportFailure(FAILURE_OUTPUT_IS_INPUT);
    }
    // The child's standard output and error; our stderr stream keeps its
    // own handle, so messages still reach the user. The starter empties the
    // file only once the child exists, so that an earlier transcript
    // survives a child that cannot start, and closes our copy once the
    // child has its own. A file our open made stays behind, empty.
    command.output = file;
    command.emptyOutput = 1;
    int status = runChild(&command);
    free(madeName);
    return status;
}
