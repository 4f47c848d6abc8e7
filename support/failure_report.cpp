#include "failure_report.h"

#include <stdio.h>

#include "statuses.h"

const FailureRow &failureRow(Failure reason)
{
    // In the order of the enum.
    static const FailureRow rows[] = {
        {"unable to run ", STATUS_NOT_STARTED},
        {"", STATUS_NOT_STARTED},
        {"unable to run Zylterm.exe\n", STATUS_NOT_RUN},
        {"command line too long\n", STATUS_LINE_TOO_LONG},
        {"PATH too long\n", STATUS_PATH_TOO_LONG},
        {"no input file\n", STATUS_NO_INPUT},
        {"unable to open output file\n", STATUS_NO_OUTPUT_FILE},
        {"output file is the input file\n", STATUS_NO_OUTPUT_FILE},
        {"command not run: ", STATUS_USAGE_ERROR},
        {"valid values for --arch are i386, x64, 32, 64\n", STATUS_USAGE_ERROR},
        {"Invalid ZYL_HOME\n", STATUS_INSTALLATION_PROBLEM},
        {"Installation problem", STATUS_INSTALLATION_PROBLEM},
        {"malloc failure\n", STATUS_SCRIPT_ERROR},
        {"unable to set ZYL_DEFAULT_PACKAGES\n", STATUS_SCRIPT_ERROR},
        {"installation problem\n", STATUS_SCRIPT_ERROR},
        {"-e not followed by an expression\n", STATUS_SCRIPT_ERROR},
        {"file name is too long\n", STATUS_SCRIPT_ERROR},
        {"file name is missing\n", STATUS_SCRIPT_ERROR},
        {"Error: ZYL.DLL version does not match\n", STATUS_VERSION_MISMATCH},
        {"contains invalid line(s)", 0},
        {"Problem in setting variable ", 0},
        {"not set: its value has 32767 characters or more", 0},
        {"unable to read the exit status of ", STATUS_CHILD_UNREAD},
        {"FATAL ERROR:", STATUS_FATAL},
    };
    static_assert(sizeof rows / sizeof rows[0] == FAILURE_FATAL + 1, "a row for each reason");
    return rows[reason];
}

int reportFailure(Failure reason)
{
    fputs(failureRow(reason).text, stderr);
    return failureRow(reason).status;
}

int reportFailureDetail(Failure reason, const char *detail)
{
    fprintf(stderr, "%s%s\n", failureRow(reason).text, detail);
    return failureRow(reason).status;
}

int reportFailureLine(Failure reason, const char *line, int thenLineFeed)
{
    fputs(line, stderr);
    if (thenLineFeed)
        fputc('\n', stderr);
    return failureRow(reason).status;
}
