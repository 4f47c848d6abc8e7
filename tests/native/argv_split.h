// Splits the argument part of a command line by the documented Windows rule
// (that of CommandLineToArgvW), written independently of the quoting code so
// the two can check each other. Portable.
#ifndef ZYL_TESTS_ARGV_SPLIT_H
#define ZYL_TESTS_ARGV_SPLIT_H

#include <string>
#include <vector>

#include "code_page.h"

// `arguments` is what follows the program name. Blanks and tabs outside
// double quotes separate arguments; 2n backslashes before a double quote give
// n backslashes and the quote opens or closes quoted text; 2n+1 give n
// backslashes and a literal quote; other backslashes are literal. The text
// is read as characters of `page`: a double-byte character is taken whole,
// whatever its second byte (which may be 0x5C, a backslash's byte).
std::vector<std::string> splitArguments(const std::string &arguments,
                                        const CodePage &page = codePageUtf8);

#endif
