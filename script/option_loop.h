// Zylscript's option loop: its arguments become the front-end vector.
// Platform-free.
#ifndef ZYL_SCRIPT_OPTION_LOOP_H
#define ZYL_SCRIPT_OPTION_LOOP_H

#include "failure_report.h"

// A script file name of at most FILE_NAME_MAX characters; its entry is
// "--file=" and the name, in a buffer of FILE_ENTRY_SIZE.
enum { FILE_NAME_MAX = 5000, FILE_ENTRY_SIZE = 5008 };

// The entries every front-end vector starts with, after the path.
extern char noEchoEntry[];
extern char noRestoreEntry[];

enum OptionOutcome {
    OPTIONS_OK,
    OPTIONS_EXPRESSION_MISSING, // "-e" was the last argument
    OPTIONS_NAME_TOO_LONG,      // script file name over FILE_NAME_MAX
    OPTIONS_FILE_MISSING,       // neither a file nor an expression
};

struct OptionPlan {
    OptionOutcome outcome;
    int count;         // entries of the vector before its null entry
    int verbose;       // "--verbose" came before the loop stopped
    int packagesGiven; // a "--default-packages=" came
};

// Called for every "--default-packages=LIST" in order, when it is met;
// `traced` when "--verbose" came before it.
typedef void (*PackagesOption)(const char *list, int traced);

// The option loop. `vector` has room for argc + 4 entries and entries 0 to 2
// are already filled; `fileEntry` has FILE_ENTRY_SIZE characters. Entries
// point into argv or at `fileEntry`. On an outcome other than OPTIONS_OK the
// vector is unfinished.
void planOptions(int argc, char **argv, char **vector, char *fileEntry,
                 PackagesOption onPackages, OptionPlan *plan);

// The failure an outcome other than OPTIONS_OK ends the run with.
Failure optionFailure(OptionOutcome outcome);

#endif
