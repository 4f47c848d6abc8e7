// Whether bytes are well-formed UTF-8, sequence by sequence (the byte
// sequences the Unicode standard allows). Platform-free.
#ifndef ZYL_SUPPORT_UTF8_SEQUENCE_H
#define ZYL_SUPPORT_UTF8_SEQUENCE_H

#include <stddef.h>

// The length in bytes of the well-formed UTF-8 sequence that begins `text`
// (1 for an ASCII byte, NUL included), or 0 where none begins there.
int utf8SequenceLength(const char *text);

// Whether the first `length` bytes of `text` are well-formed UTF-8.
int isUtf8(const char *text, size_t length);

#endif
