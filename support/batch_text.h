// The batch runner's help and version texts. Platform-free.
#ifndef ZYL_SUPPORT_BATCH_TEXT_H
#define ZYL_SUPPORT_BATCH_TEXT_H

#include <stddef.h>

// Each formats its text into `buffer` and returns the untruncated length.
int batchHelpText(char *buffer, size_t size, const char *displayName);
int batchVersionText(char *buffer, size_t size, const char *displayName);

#endif
