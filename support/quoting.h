// Windows command-line quoting of one argument. Platform-free.
#ifndef ZYL_SUPPORT_QUOTING_H
#define ZYL_SUPPORT_QUOTING_H

#include <stddef.h>

#include "code_page.h"

// `arg` (text of `page`) quoted for the child's runtime, written at `out`
// with its NUL; a null `out` only measures. The length, without the NUL.
size_t writeQuoted(char *out, const char *arg, const CodePage &page = codePageUtf8);

// The same appended to the text in `line`; returns `line`.
char *appendQuoted(char *line, const char *arg, const CodePage &page = codePageUtf8);

// The same measured.
size_t quotedLength(const char *arg, const CodePage &page = codePageUtf8);

#endif
