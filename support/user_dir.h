// The user directory: where a user's own files go.
#ifndef ZYL_SUPPORT_USER_DIR_H
#define ZYL_SUPPORT_USER_DIR_H

// In a new buffer (freeUserDir). Ends the program with the fatal error when
// no directory can be determined.
char *getUserDir(void);
void freeUserDir(char *dir);

#include "code_page.h"

// Removes trailing slashes and backslashes, keeping a drive root's separator
// and the first character. `path` is in `page`: the trail byte of its last
// character is no separator.
void trimTrailingSeparators(char *path, const CodePage &page = codePageUtf8);

#endif
