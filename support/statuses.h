// The front ends' own exit statuses, and the fatal error's message; the
// fixed failures' messages are in failure_report.cpp. Platform-free.
#ifndef ZYL_SUPPORT_STATUSES_H
#define ZYL_SUPPORT_STATUSES_H

enum {
    STATUS_USAGE_ERROR = 1,     // usage error, missing input, a refused line
    STATUS_NO_INPUT = STATUS_USAGE_ERROR, // the batch runner's missing script
    // The home or the program's own folder cannot be found from its path.
    STATUS_INSTALLATION_PROBLEM = 1,
    // Zylscript's own failures before the interpreter runs: its options,
    // storage, a variable it could not set, a front end it cannot locate.
    STATUS_SCRIPT_ERROR = 1,
    STATUS_VERSION_MISMATCH = 1, // the interpreter library is another version
    STATUS_FATAL = 2,           // fatal error of the support library
    STATUS_NO_OUTPUT_FILE = 2,  // the batch output file could not be opened
    STATUS_NOT_RUN = 3,         // the batch child could not be created
    STATUS_PATH_TOO_LONG = 4,   // no storage for the new PATH
    STATUS_LINE_TOO_LONG = 27,  // over a command line's budget or limit
    // A child ran but its status could not be read: what system() gives for
    // a child it could not wait for, never a success.
    STATUS_CHILD_UNREAD = -1,
    // What callers got from the command processor for a command it could not
    // find; also ours for a program that cannot be started.
    STATUS_NOT_STARTED = 9009
};

// The exit codes we give a child we end ourselves: one created suspended
// and ended before it ran a single instruction (its output could not be
// emptied, or it could not be resumed), and one that ran but could no longer
// be waited for. No status of ours: the platform's own code for a process
// that ended unexpectedly.
enum { EXIT_CODE_ENDED_BEFORE_RUNNING = 1067, EXIT_CODE_ENDED_UNWAITED = 1067 };

#define MESSAGE_ALLOCATION "Allocation error"

#endif
