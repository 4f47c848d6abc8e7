// Splits the argument part of a command line by the documented Windows rule
// (that of CommandLineToArgvW), written independently of the quoting code so
// the two can check each other. Portable.
#ifndef ZYL_TESTS_ARGV_SPLIT_H
#define ZYL_TESTS_ARGV_SPLIT_H

#include <string>
#include <vector>

// `arguments` is what follows the program name. Blanks and tabs outside
// double quotes separate arguments; 2n backslashes before a double quote give
// n backslashes and the quote opens or closes quoted text; 2n+1 give n
// backslashes and a literal quote; other backslashes are literal.
std::vector<std::string> splitArguments(const std::string &arguments);

#endif
