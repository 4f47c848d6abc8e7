// The one conversion between the UTF-8 the tests hand around and the UTF-16
// of the platform's W calls. Nothing in the tests widens byte by byte: a
// path with a non-ASCII character would reach the platform as another path.
#ifndef ZYL_TESTS_UTF8_H
#define ZYL_TESTS_UTF8_H

#include <string>

namespace zyltest {

std::wstring widen(const std::string &utf8);
std::string narrow(const std::wstring &wide);

} // namespace zyltest

#endif
