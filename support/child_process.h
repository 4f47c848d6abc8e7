// The one place where children are started.
#ifndef ZYL_SUPPORT_CHILD_PROCESS_H
#define ZYL_SUPPORT_CHILD_PROCESS_H

#include <windows.h>

#include "child_trace.h"
#include "command_word.h"

// The status callers got from the command processor for a command it could
// not find; also ours for a program that cannot be started.
enum { STATUS_NOT_STARTED = 9009 };

// Runs one line composed under the outer-quote convention, `shape` as its
// composer made it, and returns the child's exit code, as system() would.
// The road follows from what the program resolves to, however it was named:
// an .exe or .com starts directly, with the line the command processor would
// have run; anything else (a batch script, a built-in, nothing found) goes to
// the command processor, and only when it would pass the line on unchanged
// (otherwise: a message naming the reason, status 1). A program named by
// path that names no file: "unable to run <program>", 9009. A line over the
// road's limit: "command line too long", 27.
int runCommandLine(const char *line, const LineShape *shape);

// Starts the program file `program` with `commandLine` (no outer quotes),
// its standard output and error on `output`, which this call closes as soon
// as the child holds its own copy; waits and stores the 32-bit exit code.
// FALSE when it could not be created.
BOOL startProgram(const char *program, char *commandLine, HANDLE output, DWORD *exitCode);

// Runs `program` with `arguments` (already quoted, may be empty), its output
// and error streams on NUL, and returns its exit code; STATUS_NOT_STARTED
// when it cannot be found or started. The road is chosen as for a line.
int runDiscardingOutput(const char *program, const char *arguments);

#endif
