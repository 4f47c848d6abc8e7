// The front ends' fixed failures: each reason's one message on standard
// error and its one exit status. Platform-free.
#ifndef ZYL_SUPPORT_FAILURE_REPORT_H
#define ZYL_SUPPORT_FAILURE_REPORT_H

enum Failure {
    FAILURE_LINE_TOO_LONG,     // over a command line's budget or limit
    FAILURE_PATH_TOO_LONG,     // no storage for the new PATH
    FAILURE_NO_INPUT,          // the batch runner was given no script file
    FAILURE_OUTPUT_NOT_OPENED, // the batch output file could not be opened
    FAILURE_OUTPUT_IS_INPUT    // the batch output file is its script
};

// Writes the reason's message on standard error; returns its status.
int reportFailure(Failure reason);

#endif
