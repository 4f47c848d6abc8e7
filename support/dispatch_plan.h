// What the command dispatcher decides, apart from what it does.
// Platform-free: every function here only reads its arguments and writes
// the buffer it is given.
#ifndef ZYL_SUPPORT_DISPATCH_PLAN_H
#define ZYL_SUPPORT_DISPATCH_PLAN_H

#include <stddef.h>

#include "child_command.h"
#include "command_table.h"

enum DispatchPath {
    DISPATCH_SHORT_USAGE,
    DISPATCH_LONG_USAGE,
    DISPATCH_PRINT_HOME, // ZYLHOME without a command word
    DISPATCH_FRONT_END,  // no command word: the console front end
    DISPATCH_COMMAND     // a command word at startIndex
};

// The name the dispatcher runs under, as element 0 gives it.
enum FrontEndName {
    NAMED_ZYL_CMD, // shown as "Zyl CMD"
    NAMED_ZYLCMD   // shown as "Zylcmd"
};

// NAMED_ZYLCMD when `programName` ends in Zylcmd, zylcmd, Zylcmd.exe or
// zylcmd.exe (case as written), else NAMED_ZYL_CMD; the name is in `page`.
FrontEndName frontEndNamed(const char *programName, const CodePage &page = codePageUtf8);

// "Zylcmd" or "Zyl CMD".
const char *displayNameOf(FrontEndName name);

DispatchPath chooseDispatchPath(int startIndex, int argc, char **argv, FrontEndName name);

// Each composer below fills `command` in `text`, COMMAND_BUFFER_SIZE bytes
// that hold the program's name and the fixed words; the arguments stay in
// argv. COMPOSE_TOO_LONG when the line, in the outer-quote form, would
// exceed DISPATCH_BUDGET_BYTES before its closing quote.

// The console front end with argv[1..]: <home>/bin/x64/Zylterm.exe "a" ...,
// under the interrupt shield.
ComposeOutcome composeFrontEnd(ChildCommand *command, char *text, const char *home, int argc,
                               char **argv);

// The console front end's help run.
ComposeOutcome composeHelp(ChildCommand *command, char *text, const char *home);

// The command word argv[startIndex] with its arguments: from `row`, its
// row of the command table (findCommand), or, when null, from the
// external-program fallback. COMPOSE_NEEDS_ARGUMENT for a row that wants an
// argument and has none. Not for the batch runner's row (`batchRunner`),
// which composes its own line.
ComposeOutcome composeUtility(ChildCommand *command, char *text, const CommandRow *row,
                              const char *home, int startIndex, int argc, char **argv);

// The front end's own PATH entry, "<home>\bin/x64", into `buffer`; in double
// quotes when it holds ';', which would otherwise split it in two (the
// second part a folder relative to the current one). snprintf's contract:
// the untruncated length is returned, so a null buffer of size 0 measures it.
int formatPathFront(char *buffer, size_t size, const char *home);

// Whether a path names a directory (the caller's probe of the file system).
typedef int (*DirectoryProbe)(const char *path);

// The value TMPDIR is to get, or null when the current TMPDIR (a directory)
// stays. The first of TEMP and TMP that is a directory, else the user
// directory. Null arguments are unset variables.
const char *chooseTmpDir(const char *tmpDir, const char *temp, const char *tmp,
                         const char *userDir, DirectoryProbe isDirectory);

#endif
