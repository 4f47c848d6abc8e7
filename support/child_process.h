// The one place where children are started.
#ifndef ZYL_SUPPORT_CHILD_PROCESS_H
#define ZYL_SUPPORT_CHILD_PROCESS_H

#include <windows.h>

#include "child_command.h"
#include "child_trace.h"
#include "statuses.h"

// Runs `command` and returns the child's exit code, or our own status where
// nothing starts. The program is resolved once, as the command processor
// would find it; the file decides the road: an .exe or .com starts directly;
// any other file goes to the command processor named by its full path, and
// the exact name of one of the processor's own commands to the processor
// bare, both only when the processor would pass the line on unchanged
// (otherwise: "command not run: <why>", status 1). A program that names
// nothing, or whose name no program can have (it holds a double quote, or
// names a device): "unable to run <program>", 9009 (or the command's own
// message and status). A line over the road's limit: "command line too
// long", 27.
// A network current folder refuses the processor's road the same way unless
// the processor's DisableUNCCheck is set. The child inherits its standard
// handles and nothing else: ours, or with an output handle our standard
// input and that handle, which is closed (an output to empty is emptied only
// once the child exists; "unable to open output file", 2, where it cannot
// be).
int runChild(ChildCommand *command);

// The same with the child's standard output and error on NUL and no message
// when it cannot be started.
int runChildDiscardingOutput(ChildCommand *command);

#endif
