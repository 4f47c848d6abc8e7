// Windows command-line quoting of one argument. Platform-free.
#ifndef ZYL_SUPPORT_QUOTING_H
#define ZYL_SUPPORT_QUOTING_H

#include <stddef.h>

char *appendQuoted(char *line, const char *arg);
size_t quotedLength(const char *arg);

#endif
