// What the architecture launcher decides, apart from what it does.
#ifndef ZYL_LAUNCHER_LAUNCH_PLAN_H
#define ZYL_LAUNCHER_LAUNCH_PLAN_H

#include <stdio.h>

#include "child_command.h"

enum LaunchAction { LAUNCH_RUN, LAUNCH_USAGE, LAUNCH_BAD_ARCH };

enum { ARCH_NAME_MAX = 9 };

struct LaunchChoice {
    char arch[ARCH_NAME_MAX + 1];
    int firstPassed; // index of the first argument passed on
};

// From the arguments and the value of ZYL_ARCH (null when unset).
// The texts are in `page`.
LaunchAction chooseArchitecture(int argc, char **argv, const char *zylArch, LaunchChoice *choice,
                                const CodePage &page = codePageUtf8);

// The program the launcher starts.
enum LaunchProgram { LAUNCH_ZYL, LAUNCH_ZYLSCRIPT };

// LAUNCH_ZYLSCRIPT when the launcher was invoked under a name ending in
// Zylscript.exe or Zylscript (any case), else LAUNCH_ZYL.
LaunchProgram programForName(const char *invokedName, const CodePage &page = codePageUtf8);

// "Zyl.exe" or "Zylscript.exe".
const char *programFile(LaunchProgram program);

// Composes the command into `text` (COMMAND_BUFFER_SIZE bytes, the
// program's path): the chosen program with every argument from
// `firstPassed`. The interrupt shield is wanted for Zyl unless an argument
// is CMD. COMPOSE_TOO_LONG when the line in the outer-quote form, both
// quotes counted, would exceed 10000 characters.
ComposeOutcome composeLaunch(ChildCommand *command, char *text, const char *home,
                             const char *arch, LaunchProgram program, int argc, char **argv,
                             int firstPassed);

void writeLauncherUsage(FILE *stream, const char *invokedName);

#endif
