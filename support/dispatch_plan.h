// What the command dispatcher decides, apart from what it does.
// Platform-free: every function here only reads its arguments and writes
// the buffer it is given.
#ifndef ZYL_SUPPORT_DISPATCH_PLAN_H
#define ZYL_SUPPORT_DISPATCH_PLAN_H

#include <stddef.h>

#include "command_table.h"
#include "command_word.h"

enum {
    STATUS_PATH_TOO_LONG = 4,
    STATUS_LINE_TOO_LONG = 27,
    // Longest line before its closing outer quote.
    COMMAND_BUDGET = 9900
};

enum DispatchPath {
    DISPATCH_SHORT_USAGE,
    DISPATCH_LONG_USAGE,
    DISPATCH_PRINT_HOME, // ZYLHOME without a command word
    DISPATCH_FRONT_END,  // no command word: the console front end
    DISPATCH_COMMAND     // a command word at startIndex
};

// "Zylcmd" when `programName` ends in Zylcmd, zylcmd, Zylcmd.exe or
// zylcmd.exe (case as written), else "Zyl CMD".
const char *displayNameFor(const char *programName);

DispatchPath chooseDispatchPath(int startIndex, int argc, char **argv, const char *displayName);

// Adds argv[first..argc-1] to `line`, each after `separator`, while the line
// stays within COMMAND_BUDGET. 0, or STATUS_LINE_TOO_LONG when an argument
// does not fit (the line is then incomplete and must not run).
int appendArguments(char *line, const char *separator, int first, int argc, char **argv);

// Each composer below also says, in `shape`, where the line's program stands.

// The console front end with argv[1..]: ""<home>/bin/x64/Zylterm.exe" "a" ...".
// `line` holds COMMAND_BUFFER_SIZE bytes. 0 or STATUS_LINE_TOO_LONG.
int composeFrontEndLine(char *line, const char *home, int argc, char **argv, LineShape *shape);

// The console front end's help run, in the outer-quote form.
// 0 or STATUS_LINE_TOO_LONG.
int composeHelpLine(char *line, const char *home, LineShape *shape);

enum { COMPOSE_NEEDS_ARGUMENT = 1 };

// The line of the command word argv[startIndex] with its arguments: from its
// row of `table`, or from the external-program fallback. 0 when composed,
// COMPOSE_NEEDS_ARGUMENT for a row that wants an argument and has none,
// STATUS_LINE_TOO_LONG when it does not fit.
int composeCommandLine(char *line, const CommandRow *table, size_t rows, const char *home,
                       int startIndex, int argc, char **argv, LineShape *shape);

// "PATH=<home>\bin/x64;<oldPath>" into `buffer` (snprintf's contract: the
// untruncated length is returned, so a null buffer of size 0 measures it).
// A null oldPath counts as empty.
int formatPathAssignment(char *buffer, size_t size, const char *home, const char *oldPath);

// Whether a path names a directory (the caller's probe of the file system).
typedef int (*DirectoryProbe)(const char *path);

// The value TMPDIR is to get, or null when the current TMPDIR (a directory)
// stays. The first of TEMP and TMP that is a directory, else the user
// directory. Null arguments are unset variables.
const char *chooseTmpDir(const char *tmpDir, const char *temp, const char *tmp,
                         const char *userDir, DirectoryProbe isDirectory);

#endif
