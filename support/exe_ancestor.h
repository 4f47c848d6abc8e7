// The installation's home, from the running program's own path.
#ifndef ZYL_SUPPORT_EXE_ANCESTOR_H
#define ZYL_SUPPORT_EXE_ANCESTOR_H

#include <windows.h>

#include "code_page.h"

// The folder `levels` components above the running program's file, in a new
// buffer (freeExeAncestor); the short form where the long one holds white
// space. Null when the path cannot be read; an installation too shallow for
// `levels` shows "Installation problem" and ends the program with status 1.
char *exeAncestor(int levels);
char *exeAncestorShort(int levels);
void freeExeAncestor(char *path);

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

// Cuts `levels` trailing backslash components off `path` (text of `page`)
// in place. 0 on success, -1 when the path has fewer than `levels`
// backslashes.
int cutTrailingComponents(char *path, int levels, const CodePage &page = codePageUtf8);

#endif
