// How long a text is as the platform counts: in UTF-16 units. Platform-free.
#ifndef ZYL_SUPPORT_UTF16_UNITS_H
#define ZYL_SUPPORT_UTF16_UNITS_H

#include <stddef.h>

#include "code_page.h"

// The UTF-16 units `text` (in the UTF-8 process code page the programs
// declare) takes once converted. Exact for valid UTF-8; a byte of an invalid
// sequence counts as one unit, which is never less than the conversion
// makes of it.
size_t utf16Units(const char *text);

// The same for `text` in `page`. In a single-byte code page every byte is
// one unit; in a double-byte one a lead byte and its trail byte are one
// character of the basic plane, one unit: the descriptor's table says all
// the count needs, with no conversion. (A lead byte followed by a byte its
// code page does not pair with it counts as one unit, where the conversion
// may make two; the front ends take no such text from outside: what they
// count was converted from UTF-16 exactly.)
size_t utf16UnitsIn(const char *text, const CodePage &page);

#endif
