// What the architecture launcher decides, apart from what it does.
#ifndef ZYL_LAUNCHER_LAUNCH_PLAN_H
#define ZYL_LAUNCHER_LAUNCH_PLAN_H

#include <stdio.h>

#include "command_word.h"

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

// Composes the command line into `line` (COMMAND_BUFFER_SIZE bytes), says
// where its program stands and whether the interrupt shield is wanted. 0, or
// 27 when it does not fit.
int composeLaunchLine(char *line, const char *home, const char *arch, const char *program,
                      int argc, char **argv, int firstPassed, LineShape *shape,
                      int *shieldWanted);

void writeLauncherUsage(FILE *stream, const char *invokedName);

#endif
