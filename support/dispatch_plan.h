// What the command dispatcher decides, apart from what it does.
// Platform-free: every function here only reads its arguments and writes
// the buffer it is given.
#ifndef ZYL_SUPPORT_DISPATCH_PLAN_H
#define ZYL_SUPPORT_DISPATCH_PLAN_H

#include <stddef.h>

#include "child_command.h"
#include "command_table.h"
#include "statuses.h"

// Longest line, in the outer-quote form, before its closing quote.
enum { COMMAND_BUDGET = 9900 };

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

// Adds argv[first..argc-1], each after `separator`, while the line stays
// within COMMAND_BUDGET. 0, or STATUS_LINE_TOO_LONG when an argument does
// not fit (the command is then incomplete and must not run).
int appendArguments(CommandWriter *writer, const char *separator, int first, int argc,
                    char **argv);

// Each composer below fills `command` in `text`, COMMAND_BUFFER_SIZE bytes
// that hold the program's name and the words.

// The console front end with argv[1..]: <home>/bin/x64/Zylterm.exe "a" ...
// 0 or STATUS_LINE_TOO_LONG.
int composeFrontEnd(ChildCommand *command, char *text, const char *home, int argc, char **argv);

// The console front end's help run. 0 or STATUS_LINE_TOO_LONG.
int composeHelp(ChildCommand *command, char *text, const char *home);

enum { COMPOSE_NEEDS_ARGUMENT = 1 };

// The command word argv[startIndex] with its arguments: from its row of
// `table`, or from the external-program fallback. 0 when composed,
// COMPOSE_NEEDS_ARGUMENT for a row that wants an argument and has none,
// STATUS_LINE_TOO_LONG when it does not fit.
int composeUtility(ChildCommand *command, char *text, const CommandRow *table, size_t rows,
                   const char *home, int startIndex, int argc, char **argv);

// The front end's own PATH entry, "<home>\bin/x64", into `buffer`; in double
// quotes when it holds ';', which would otherwise split it in two (the
// second part a folder relative to the current one). snprintf's contract:
// the untruncated length is returned, so a null buffer of size 0 measures it.
int formatPathFront(char *buffer, size_t size, const char *home);

// "PATH=<front>;<oldPath>" into `buffer`, <front> as formatPathFront writes
// it (snprintf's contract). A null oldPath counts as empty.
int formatPathAssignment(char *buffer, size_t size, const char *home, const char *oldPath);

// Whether a path names a directory (the caller's probe of the file system).
typedef int (*DirectoryProbe)(const char *path);

// The value TMPDIR is to get, or null when the current TMPDIR (a directory)
// stays. The first of TEMP and TMP that is a directory, else the user
// directory. Null arguments are unset variables.
const char *chooseTmpDir(const char *tmpDir, const char *temp, const char *tmp,
                         const char *userDir, DirectoryProbe isDirectory);

#endif
