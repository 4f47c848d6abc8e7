#include "failure_report.h"

#include <stdio.h>

#include "statuses.h"

int reportFailure(Failure reason)
{
    struct Report {
        const char *message;
        int status;
    };
    // In the order of the enum.
    static const Report reports[] = {
        {"command line too long\n", STATUS_LINE_TOO_LONG},
        {"PATH too long\n", STATUS_PATH_TOO_LONG},
        {"no input file\n", STATUS_NO_INPUT},
        {"unable to open output file\n", STATUS_NO_OUTPUT_FILE},
        {"output file is the input file\n", STATUS_NO_OUTPUT_FILE},
    };
    fputs(reports[reason].message, stderr);
    return reports[reason].status;
}
