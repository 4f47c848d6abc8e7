// The message of a line refused before anything starts: what was refused
// (an argument by its number and text, a path, the current folder), why,
// and the way out where there is one. Platform-free.
#ifndef ZYL_SUPPORT_REFUSAL_TEXT_H
#define ZYL_SUPPORT_REFUSAL_TEXT_H

#include <stddef.h>

#include "child_road.h"

// "command not run: <what> (<shown>): <reason>; <way out>\n" into `out`,
// snprintf's way; the length it needs. `shown` is the refused text already
// escaped for a message (null where the part has none to show), `number`
// an argument's number (0: not known), `reason` the road's reason. The
// current folder is said in a form of its own; the line as a whole gives
// "command not run: <reason>\n".
size_t composeRefusal(char *out, size_t size, RefusedPart part, int number, const char *shown,
                      const char *reason);

#endif
