// Windows command-line quoting of one argument. Platform-free.
#ifndef ZYL_SUPPORT_QUOTING_H
#define ZYL_SUPPORT_QUOTING_H

#include <stddef.h>

#include "code_page.h"

// `arg` (text of `page`) quoted for the child's runtime, written into `out`
// (`size` bytes) snprintf's way (bounded_text.h); a null `out` of size 0
// only measures. The length the whole text takes, without the NUL.
size_t writeQuoted(char *out, size_t size, const char *arg, const CodePage &page = codePageUtf8);

// The same appended to the text in `line`, which has room for it; returns
// `line`.
char *appendQuoted(char *line, const char *arg, const CodePage &page = codePageUtf8);

// The same measured.
size_t quotedLength(const char *arg, const CodePage &page = codePageUtf8);

#endif
