// The text of ZYL_TRACE: what a front end set for its child and what it
// starts. Platform-free.
#ifndef ZYL_SUPPORT_TRACE_TEXT_H
#define ZYL_SUPPORT_TRACE_TEXT_H

#include <stddef.h>

#include "command_road.h"

// The variables that differ between two environment blocks (NAME=value
// entries, each ending in a NUL, the block in a second NUL; names compared
// without regard to case, as the platform compares them; the platform's
// hidden "=X:" entries are skipped), one line each: "trace: set NAME=value"
// for a variable set or changed, in the order of `after`, then
// "trace: unset NAME" for one removed. Then the file, the road and the
// command line. snprintf's contract: the untruncated length is returned.
size_t formatTrace(char *out, size_t size, const char *before, const char *after,
                   const Road *road, const char *commandLine);

#endif
