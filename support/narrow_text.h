// Text between the platform's wide characters and the process code page,
// exactly or not at all.
#ifndef ZYL_SUPPORT_NARROW_TEXT_H
#define ZYL_SUPPORT_NARROW_TEXT_H

#include <wchar.h>

// `length` wide characters in the process code page, in a new NUL-terminated
// buffer. Null when a character has no form there (a lone surrogate under
// UTF-8) or storage runs out (last error ERROR_NOT_ENOUGH_MEMORY).
char *narrowFromWide(const wchar_t *wide, int length);

// NUL-terminated text of the process code page in wide characters, in a new
// buffer the caller frees; null when its bytes are not valid there. Ends the
// program with the fatal error when storage runs out.
wchar_t *wideFromNarrow(const char *text);

#endif
