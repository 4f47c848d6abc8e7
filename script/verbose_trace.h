// The "running" line of --verbose. Platform-free.
#ifndef ZYL_SCRIPT_VERBOSE_TRACE_H
#define ZYL_SCRIPT_VERBOSE_TRACE_H

#include <stddef.h>

// The "running" trace of `count` entries, written at `out` with its NUL; a
// null `out` only measures. The length, without the NUL.
size_t composeVerboseTrace(char *out, int count, char *const *vector);

#endif
