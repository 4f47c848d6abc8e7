// The batch runner: Zylterm.exe on a script file, its standard output and
// standard error going to an output file, started without the command
// processor.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "batch_plan.h"
#include "batch_text.h"
#include "dispatch_plan.h"
#include "frontend.h"
#include "usage_text.h"

static int fail(const char *message, int status)
{
    fputs(message, stderr);
    return status;
}


int runBatch(int startIndex, int argc, char **argv, const char *home, const char *displayName)
{
    static BatchPlan plan;
    switch (planBatch(startIndex, argc, argv, getenv("ZYL_BATCH_OPTIONS"), &plan)) {
    case BATCH_HELP:
        writeUsageText(batchHelpText, displayName);
        return 0;
    case BATCH_VERSION:
        writeUsageText(batchVersionText, displayName);
        return 0;
    case BATCH_NO_INPUT:
        return fail("no input file\n", STATUS_NO_INPUT);
    case BATCH_TOO_LONG:
        return fail("command line too long\n", STATUS_LINE_TOO_LONG);
    case BATCH_RUN:
        break;
    }
    const char *input = argv[plan.inputIndex];
    static char line[COMMAND_BUFFER_SIZE];
    if (composeBatchLine(line, home, input, plan.options) != 0)
        return fail("command line too long\n", STATUS_LINE_TOO_LONG);

    char *madeName = NULL;
    const char *output = plan.outputIndex ? argv[plan.outputIndex] : NULL;
    if (!output) {
        const char *suffix = outputSuffix(input);
        size_t size = strlen(input) + strlen(suffix) + 1;
        madeName = (char *)malloc(size);
        if (!madeName)
            fatalError("Allocation error");
        snprintf(madeName, size, "%s%s", input, suffix);
        output = madeName;
    }
    if (plan.timing)
        _putenv("ZYL_BATCH=1234");

    static char program[COMMAND_BUFFER_SIZE];
    snprintf(program, sizeof program, "%s/%s/Zylterm.exe", home, ZYL_ARCH_DIR);
    DWORD exitCode = 0;
    if (traceOnly()) {
        // Shown, not run: the output file is left as it is.
        free(madeName);
        startProgram(program, line, NULL, &exitCode);
        return 0;
    }

    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;
    HANDLE file = CreateFileA(output, GENERIC_WRITE, FILE_SHARE_READ, &attributes, CREATE_ALWAYS,
                              0, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        free(madeName);
        return fail("unable to open output file\n", STATUS_NO_OUTPUT_FILE);
    }
    // The child's standard output and error; our stderr stream keeps its
    // own handle, so messages still reach the user. The starter closes our
    // copy of the file once the child has its own.
    BOOL started = startProgram(program, line, file, &exitCode);
    free(madeName);
    if (!started)
        return fail("unable to run Zylterm.exe\n", STATUS_NOT_RUN);
    return (int)exitCode;
}
