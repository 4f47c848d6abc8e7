// Windows command-line quoting of one argument. Platform-free.
#ifndef ZYL_SUPPORT_QUOTING_H
#define ZYL_SUPPORT_QUOTING_H

#include <stddef.h>

#include "code_page.h"

// One command line of at most 10000 characters and its NUL.
enum { COMMAND_LINE_MAX = 10000, COMMAND_BUFFER_SIZE = COMMAND_LINE_MAX + 1 };

// `arg` (text of `page`) quoted for the child's runtime, appended to `line`.
char *appendQuoted(char *line, const char *arg, const CodePage &page = codePageUtf8);
size_t quotedLength(const char *arg, const CodePage &page = codePageUtf8);

#endif
