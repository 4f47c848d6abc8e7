// The user directory: where a user's own files go.
#ifndef ZYL_SUPPORT_USER_DIR_H
#define ZYL_SUPPORT_USER_DIR_H

// In a new buffer (freeUserDir). Ends the program with the fatal error when
// no directory can be determined.
char *getUserDir(void);
void freeUserDir(char *dir);

// Removes trailing slashes and backslashes, keeping a drive root's separator
// and the first character.
void trimTrailingSeparators(char *path);

#endif
