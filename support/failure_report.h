// The front ends' own failures: each reason's one message and its one exit
// status, in one table. Where a message carries a detail (the program that
// did not start, what a refusal refused, the site file's lines), the row
// holds its fixed part and the detail is composed apart. Platform-free.
#ifndef ZYL_SUPPORT_FAILURE_REPORT_H
#define ZYL_SUPPORT_FAILURE_REPORT_H

enum Failure {
    // "unable to run <program>": a program that names nothing or cannot be
    // started (the default of a command, hence first).
    FAILURE_NOT_STARTED,
    FAILURE_NOT_STARTED_QUIET,  // the same, said by no message (output discarded)
    FAILURE_BATCH_NOT_STARTED,  // the batch runner's child could not be started
    FAILURE_LINE_TOO_LONG,      // over a command line's budget or limit
    FAILURE_PATH_TOO_LONG,      // no storage for the new PATH
    FAILURE_NO_INPUT,           // the batch runner was given no script file
    FAILURE_OUTPUT_NOT_OPENED,  // the batch output file could not be opened
    FAILURE_OUTPUT_IS_INPUT,    // the batch output file is its script
    // "command not run: <what and why>": a line refused before anything
    // starts (refusal_text.h), or a command line that cannot be read exactly
    // (exact_text.h).
    FAILURE_NOT_RUN,
    FAILURE_BAD_ARCH,           // the launcher's --arch names no architecture
    FAILURE_INVALID_HOME,       // the launcher finds no home above its folder
    FAILURE_INSTALLATION_BOX,   // the message box: no folder above the program
    FAILURE_SCRIPT_NO_STORAGE,  // Zylscript ran out of storage
    FAILURE_PACKAGES_NOT_SET,   // Zylscript could not set its packages variable
    FAILURE_SCRIPT_INSTALLATION, // Zylscript finds no front end to run
    FAILURE_EXPRESSION_MISSING, // Zylscript's -e without an expression
    FAILURE_FILE_NAME_TOO_LONG, // Zylscript's script name over its room
    FAILURE_FILE_NAME_MISSING,  // Zylscript's -f without a name
    FAILURE_VERSION_MISMATCH,   // the interpreter library is another version
    // "\n   File <path> contains invalid line(s)" and the lines: the site
    // file's report (environ_parse.h); the run goes on.
    FAILURE_SITE_FILE_INVALID,
    // "Problem in setting variable '<name>' in Zylenviron": a site-file line
    // the reader could not set (environ_parse.h); the run goes on.
    FAILURE_SITE_VARIABLE_NOT_SET,
    // "Variable '<name>' not set: ...": a value too long to reach a child
    // intact (environment_value.h); the run goes on.
    FAILURE_VALUE_TOO_LONG,
    // "unable to read the exit status of <program>": the child ran, but its
    // status cannot be had (its wait or its exit code failed).
    FAILURE_STATUS_UNREAD,
    FAILURE_FATAL               // "FATAL ERROR:<what>": the support library's fatal error
};

struct FailureRow {
    const char *text; // the message, or its fixed part where it has a detail
    int status;       // the exit status it ends with; 0: the run goes on
};

// The reason's row.
const FailureRow &failureRow(Failure reason);

// Writes the reason's message on standard error; returns its status.
int reportFailure(Failure reason);

// Writes the reason's fixed part, `detail` and a line feed on standard
// error; returns its status.
int reportFailureDetail(Failure reason, const char *detail);

// Writes `line`, the reason's message as its composer wrote it with the
// row's fixed part, on standard error, and a line feed after it when
// `thenLineFeed`; returns the reason's status.
int reportFailureLine(Failure reason, const char *line, int thenLineFeed);

#endif
