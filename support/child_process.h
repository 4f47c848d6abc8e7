// The one place where children are started.
#ifndef ZYL_SUPPORT_CHILD_PROCESS_H
#define ZYL_SUPPORT_CHILD_PROCESS_H

#include <windows.h>

// The status callers got from the command processor for a command it could
// not find; also ours for a program that cannot be started.
enum { STATUS_NOT_STARTED = 9009 };

// The command processor's own limit on a command line.
enum { PROCESSOR_LINE_MAX = 8191 };

// Creates the process that `commandLine` names (its program first, no outer
// quotes), inheriting the handles, environment and current directory, waits
// for it and stores its 32-bit exit code. FALSE when it could not be created.
BOOL startChild(char *commandLine, DWORD *exitCode);
// The same with the program's file given apart from the line (null: the
// line's first word names it).
BOOL startChildAs(const char *application, char *commandLine, DWORD *exitCode);

// Runs one line composed under the outer-quote convention and returns the
// child's exit code, as system() would. A program named by path, and a bare
// command word that resolves to an .exe or .com, start directly; anything
// else goes to the command processor, and only when it would pass the line
// on unchanged (otherwise: a message naming the reason, status 1).
int runCommandLine(const char *line);

// Runs `program` with `arguments` (already quoted, may be empty), its output
// and error streams on NUL, and returns its exit code; STATUS_NOT_STARTED
// when it cannot be found or started. A bare name is found as the command
// processor would find it.
int runDiscardingOutput(const char *program, const char *arguments);

#endif
