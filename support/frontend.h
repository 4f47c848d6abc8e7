// The support library of the console front ends: home and user directories,
// environment assignment, fatal errors, the interrupt shield, argument
// quoting, the environment file reader, the command dispatcher and its batch
// runner, and the one place where children are started.
#ifndef ZYL_SUPPORT_FRONTEND_H
#define ZYL_SUPPORT_FRONTEND_H

#include <windows.h>

#include "quoting.h"
#include "environ_parse.h"
#include "exact_text.h"
#include "version.h"

// Home and user directories.
char *exeAncestor(int levels);
char *exeAncestorShort(int levels);
void freeExeAncestor(char *path);
char *getUserDir(void);
void freeUserDir(char *dir);

// Reads the running module's path into a buffer of wide characters that
// starts at 1 and doubles until the path fits, and converts it once into the
// process code page. `getName` is GetModuleFileNameW's contract on the null
// module: the length copied, or, when the path was cut short, the size with
// ERROR_INSUFFICIENT_BUFFER (a count below the size with that error is cut
// short too). It is a parameter so the growth can be shown without a long
// path on disk. Null when the path cannot be read or converted; the last
// error is then ERROR_NOT_ENOUGH_MEMORY when storage ran out.
//
// The narrow form GetModuleFileNameA is not used: under the UTF-8 code page
// it can stop before a character that would not fit and return a count below
// the size, with ERROR_INSUFFICIENT_BUFFER or (Wine, when the wide path fits
// but its UTF-8 form does not) with no error at all.
typedef DWORD (*ModuleNameReader)(wchar_t *buffer, DWORD size);
char *readModulePath(ModuleNameReader getName);
// GetModuleFileNameW on the null module: the reader all four programs use.
DWORD ownModuleName(wchar_t *buffer, DWORD size);

// `length` wide characters in the process code page, in a new NUL-terminated
// buffer. Null when a character has no form there (a lone surrogate under
// UTF-8) or storage runs out (last error ERROR_NOT_ENOUGH_MEMORY).
char *narrowFromWide(const wchar_t *wide, int length);

// NUL-terminated text of the process code page in wide characters, in a new
// buffer the caller frees; null when its bytes are not valid there. Ends the
// program with the fatal error when storage runs out.
wchar_t *wideFromNarrow(const char *text);

// Cuts `levels` trailing backslash components off `path` in place.
// 0 on success, -1 when the path has fewer than `levels` backslashes.
int cutTrailingComponents(char *path, int levels);

// Removes trailing slashes and backslashes, keeping a drive root's separator
// and the first character.
void trimTrailingSeparators(char *path);

// Setting variables and the fatal error: see variable_setting.h and
// fatal_error.h.
#include "variable_setting.h"
#include "fatal_error.h"

// The interrupt shield: see interrupt_shield.h.
#include "interrupt_shield.h"

// The environment file reader.
int readEnvironFile(const char *path);

// The command dispatcher and its batch runner.
int dispatchCommand(int startIndex, int argc, char **argv);
int runBatch(int startIndex, int argc, char **argv, const char *home, const char *displayName);

// Starting children: see child_process.h.
#include "child_process.h"

#endif
