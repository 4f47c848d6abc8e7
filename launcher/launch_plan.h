// What the architecture launcher decides, apart from what it does.
#ifndef ZYL_LAUNCHER_LAUNCH_PLAN_H
#define ZYL_LAUNCHER_LAUNCH_PLAN_H

#include <stdio.h>

#include "child_command.h"
#include "statuses.h"

enum LaunchAction { LAUNCH_RUN, LAUNCH_USAGE, LAUNCH_BAD_ARCH };

enum { ARCH_NAME_MAX = 9 };

struct LaunchChoice {
    char arch[ARCH_NAME_MAX + 1];
    int firstPassed; // index of the first argument passed on
};

// From the arguments and the value of ZYL_ARCH (null when unset).
LaunchAction chooseArchitecture(int argc, char **argv, const char *zylArch, LaunchChoice *choice);

// "Zylscript.exe" or "Zyl.exe", from the name the launcher was invoked under.
const char *programForName(const char *invokedName);

// Composes the command into `text` (COMMAND_BUFFER_SIZE bytes): the chosen
// program with every argument from `firstPassed` quoted, within the command
// buffer in the outer-quote form; says whether the interrupt shield is
// wanted. 0, or STATUS_LINE_TOO_LONG (27) when it does not fit.
int composeLaunch(ChildCommand *command, char *text, const char *home, const char *arch,
                  const char *program, int argc, char **argv, int firstPassed, int *shieldWanted);

void writeLauncherUsage(FILE *stream, const char *invokedName);

#endif
