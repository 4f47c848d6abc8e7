// Windows command-line quoting of one argument. Platform-free.
#ifndef ZYL_SUPPORT_QUOTING_H
#define ZYL_SUPPORT_QUOTING_H

#include <stddef.h>

#include "code_page.h"

// `arg` (text of `page`) quoted for the child's runtime, appended to `line`.
char *appendQuoted(char *line, const char *arg, const CodePage &page = codePageUtf8);
size_t quotedLength(const char *arg, const CodePage &page = codePageUtf8);

#endif
