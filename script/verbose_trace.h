// The "running" line of --verbose. Platform-free.
#ifndef ZYL_SCRIPT_VERBOSE_TRACE_H
#define ZYL_SCRIPT_VERBOSE_TRACE_H

#include <stddef.h>

// The "running" trace of `count` entries, written into `out` (`size` bytes)
// snprintf's way (bounded_text.h); a null `out` of size 0 only measures.
// The length the whole text takes, without the NUL.
size_t composeVerboseTrace(char *out, size_t size, int count, char *const *vector);

#endif
