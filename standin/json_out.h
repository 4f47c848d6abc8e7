// A few helpers for writing one JSON record; shared by the stand-ins.
#ifndef ZYL_STANDIN_JSON_OUT_H
#define ZYL_STANDIN_JSON_OUT_H

#include <string>

#include <windows.h>

std::string toUtf8(const wchar_t *text);
std::string jsonString(const std::string &utf8);

// UTF-8 of narrow text in the process code page (as it is when the
// stand-in runs under another than UTF-8, or a library stand-in is called
// in such a process), so that every record reads as UTF-8.
std::string utf8FromProcessCodePage(const char *text);

// UTF-8 of `text` with each lone surrogate written as the six characters
// \uXXXX (upper-case hex) instead of U+FFFD; `changed` tells whether any was.
std::string toUtf8Showing(const wchar_t *text, bool *changed);

// Appends `line` and a line feed to the file named by the variable
// `logVariable`, or writes it to standard output when the variable is unset.
void appendRecord(const wchar_t *logVariable, const std::string &line);

// An unsigned 32-bit number from a variable (decimal, or hex after 0x);
// `fallback` when unset.
DWORD numberFromVariable(const wchar_t *name, DWORD fallback);

#endif
