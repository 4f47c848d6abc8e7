// The "running" line of --verbose. Platform-free.
#ifndef ZYL_SCRIPT_VERBOSE_TRACE_H
#define ZYL_SCRIPT_VERBOSE_TRACE_H

#include <stddef.h>

// The "running" trace of `count` entries, and its length without the NUL.
size_t verboseTraceLength(int count, char *const *vector);
void composeVerboseTrace(char *out, int count, char *const *vector);

#endif
