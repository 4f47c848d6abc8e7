// Text written into a buffer of a fixed size, snprintf's way: every piece
// counts towards the length, only what fits is written, and the text always
// ends in a NUL. Every text of the programs whose length is not known
// before it is written follows that contract: (out, size) in, the length
// the whole text takes out, so a null `out` of size 0 measures it.
// Platform-free.
#ifndef ZYL_SUPPORT_BOUNDED_TEXT_H
#define ZYL_SUPPORT_BOUNDED_TEXT_H

#include <stddef.h>

// Appends `n` bytes of `piece` at *length in `out` (`size` bytes), as far as
// they fit before the terminator; *length grows by `n` whatever fits. A
// null `out` (of size 0) only counts.
void putBounded(char *out, size_t size, size_t *length, const char *piece, size_t n);

// The same for `n` copies of `c`.
void putRepeated(char *out, size_t size, size_t *length, char c, size_t n);

// Ends the text of `length` bytes in `out` with its NUL, where it fits.
void endBounded(char *out, size_t size, size_t length);

// The upper-case hexadecimal digit of the low four bits of `value`.
inline char hexDigit(unsigned value)
{
    return "0123456789ABCDEF"[value & 0xF];
}

#endif
