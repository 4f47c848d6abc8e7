// What Zylscript decides about its arguments, apart from what it does: the
// split of a first argument holding several options, where the console front
// end lives, the front-end vector, the default packages and the trace.
#ifndef ZYL_SCRIPT_PLAN_H
#define ZYL_SCRIPT_PLAN_H

#include <stddef.h>
#include <stdio.h>

#include "version.h"

// A script file name of at most FILE_NAME_MAX characters; its entry is
// "--file=" and the name, in a buffer of FILE_ENTRY_SIZE.
enum { FILE_NAME_MAX = 5000, FILE_ENTRY_SIZE = 5008 };

// The entries every front-end vector starts with, after the path.
extern char noEchoEntry[];
extern char noRestoreEntry[];

void writeUsage(FILE *stream);
// The version line, "Zylscript (Zyl) version ...\n", into `out`.
void composeVersionLine(char *out, size_t size);

// Words of an argument: maximal runs of characters other than blank and tab.
int countWords(const char *arg);

// When argument 1 starts with "--" and holds two or more words, returns a new
// vector in which its words stand in its place, and updates *argc; otherwise
// returns argv as it is. Null when out of memory.
char **splitFirstArgument(int *argc, char **argv);

enum LocateResult { LOCATE_OK, LOCATE_NO_MEMORY, LOCATE_INSTALLATION_PROBLEM };

// "<home>\bin/x64\Zylterm.exe", in a new buffer.
LocateResult frontEndFromHome(const char *home, char **path);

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
const char *optionMessage(OptionOutcome outcome);

// The default packages from the environment, in two steps, each given the
// variables as exactVariable reads them at that moment (null when unset or
// not readable exactly). Null: leave it alone.
const char *scriptDefaultPackages(int packagesGiven, const char *scriptDefault);
const char *legacyDefaultPackages(int packagesGiven, const char *legacy, const char *current);

// The "running" trace of `count` entries, and its length without the NUL.
size_t traceLength(int count, char *const *vector);
void composeTrace(char *out, int count, char *const *vector);

#endif
