// ZYL_TRACE: when set and not empty, every front end writes to standard
// error, before it starts a child, what it set for the child and what it
// starts; the value "dry", in any letter case, prints the same and starts
// nothing (traceModeOf). Off by default.
#ifndef ZYL_SUPPORT_CHILD_TRACE_H
#define ZYL_SUPPORT_CHILD_TRACE_H

#include "child_road.h"

// Reads ZYL_TRACE once. Called first thing by each program, before it sets
// any variable: from then on, with the trace on, what it sets is recorded
// (variable_setting.h).
void beginTrace(void);

int traceRequested(void);
int traceOnly(void);

// Writes the trace of one child: the variables set since beginTrace that
// changed, the file, the road and the exact command line.
void traceChild(const Road *road);

// "trace: note <text>": what a dry run could not tell.
void traceNote(const char *text);

// The run of the interpreter library in this process, as traceChild writes
// a child's: the variables set since beginTrace that changed, then "trace:
// library run" and one "trace: argument <entry>" line for each entry of the
// vector handed to it.
void traceLibraryRun(int count, char *const *vector);

#endif
