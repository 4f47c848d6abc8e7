// The dispatcher's usage texts. Platform-free.
#ifndef ZYL_SUPPORT_USAGE_TEXT_H
#define ZYL_SUPPORT_USAGE_TEXT_H

#include <stddef.h>

// Room for any of the texts below.
enum { USAGE_TEXT_SIZE = 4096 };

// Each formats its text into `buffer` and returns the untruncated length.

// "Usage: <name> command args" and the command list.
int shortUsageText(char *buffer, size_t size, const char *displayName);
// What follows the console front end's own help in the long usage.
int longUsageTail(char *buffer, size_t size, const char *displayName);
// texify without a file name.
int texifyUsageText(char *buffer, size_t size, const char *displayName);

// Formats one of these texts (or another of the same form) for the display
// name and writes it to the standard error stream.
void writeUsageText(int (*text)(char *, size_t, const char *), const char *displayName);

#endif
