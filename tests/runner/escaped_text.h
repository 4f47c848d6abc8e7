// Command lines and values written with \uXXXX escapes, so that any UTF-16
// text, a lone surrogate included, can travel through a UTF-8 argument or
// file. Shared by the escaped starter and the harness.
#ifndef ZYL_TESTS_ESCAPED_TEXT_H
#define ZYL_TESTS_ESCAPED_TEXT_H

#include <string>

// `text` with each \uXXXX (exactly four hex digits, either case) read as that
// one UTF-16 unit; everything else, other backslashes included, as it is
// (ASCII expected: a byte from 0x80 on is taken as the unit of that value).
std::wstring unescapeUnits(const std::string &text);

// The escaped form of `text`: every unit outside printable ASCII as
// \uXXXX, and a backslash that comes
// before a 'u' as \u005C, so that unescapeUnits gives the text back.
std::string escapeUnits(const std::wstring &text);

#endif
