// Text from outside the program, taken exactly or not at all. The runtime
// hands the narrow forms of the command line and the environment over
// converted from the platform's wide text: a character the code page lacks
// (a lone surrogate under UTF-8) becomes U+FFFD or the default character, and
// best fit turns look-alikes into plain letters. Acting on such a text acts on
// another file, so the command line is checked before anything is done, and
// variables are read from their wide form and used only when exact.
#ifndef ZYL_SUPPORT_EXACT_TEXT_H
#define ZYL_SUPPORT_EXACT_TEXT_H

#include <stddef.h>

// 0 when the runtime's narrow command line is exactly the platform's wide one
// in the process code page. Otherwise writes one line on stderr naming the
// argument that holds the text and why, and returns STATUS_USAGE_ERROR: the
// caller ends with it before it does anything. Each program calls it first.
int refuseInexactCommandLine(void);

// The value of the variable `name` in the process code page, in a new buffer
// the caller frees; null when it is unset (as the runtime's getenv sees it)
// or cannot be read exactly: its narrow value is not the platform's wide one
// strictly converted (then it is treated as unset, never as the text it
// would be replaced by).
char *exactVariable(const char *name);

// Whether `name` is set at all (as getenv sees it), readable or not.
int variableIsSet(const char *name);

// PATH as the program search reads it: each entry (split at ';' outside
// double quotes) that can be read exactly, in order, joined by ';'; an entry
// that cannot is left out. A new buffer the caller frees; null when PATH is
// unset.
char *readablePath(void);

// The wide value of the variable `name`, in a new buffer the caller frees;
// null when it is unset.
wchar_t *wideVariable(const wchar_t *name);

// The current folder as the platform holds it, in a new buffer the caller
// frees; null when it cannot be read. Ends the program with the fatal error
// `noStorage` when storage runs out.
wchar_t *wideCurrentFolder(const char *noStorage);

#endif
