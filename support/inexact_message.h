// The refusal line of a command line that cannot be read exactly, and the
// escaped form it shows an argument in. Pure: no platform call.
#ifndef ZYL_SUPPORT_INEXACT_MESSAGE_H
#define ZYL_SUPPORT_INEXACT_MESSAGE_H

#include <stddef.h>
#include <wchar.h>

// One argument of the wide command line as a readable line of ASCII: printable
// ASCII as it is, every other unit as \uXXXX (four upper-case hex digits).
// Writes at most size - 1 characters and the terminator; returns the length
// the whole text takes.
size_t escapeWideArgument(const wchar_t *argument, char *buffer, size_t size);

// The refusal line for argument `index` (0: the program's own name) of the
// wide command line, whose unit at `badUnit` has no exact form in code page
// `codePage`; `index` below 0 names the command line as a whole. Written
// snprintf's way (bounded_text.h): cut to size - 1 characters, it ends with
// a line feed when it fits; the length the whole line takes.
size_t composeInexactMessage(char *buffer, size_t size, int index, const wchar_t *argument,
                             size_t badUnit, unsigned codePage);

#endif
