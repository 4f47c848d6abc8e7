// The one place where children are started.
#ifndef ZYL_SUPPORT_CHILD_PROCESS_H
#define ZYL_SUPPORT_CHILD_PROCESS_H

#include <windows.h>

// The status callers got from the command processor for a command it could
// not find; also ours for a program that cannot be started.
enum { STATUS_NOT_STARTED = 9009 };

// Creates the process that `commandLine` names (its program first, no outer
// quotes), inheriting the handles, environment and current directory, waits
// for it and stores its 32-bit exit code. FALSE when it could not be created.
BOOL startChild(char *commandLine, DWORD *exitCode);

// Runs one line composed under the outer-quote convention and returns the
// child's exit code, as system() would.
int runCommandLine(const char *line);

// The program of a line `""<program>" ..."`: its length and where it starts
// in `line`. 0 when the line does not name its program by path.
size_t programPathOfLine(const char *line, const char **program);

#endif
