/*
 * Converts in two calls with an explicit length: the first only measures, the second fills a
 * string of that size, so embedded NULs survive and no terminator is counted.
 */
#include "utf8.h"

#include <windows.h>

namespace zyltest {

std::wstring widen(const std::string &utf8)
{
    // The platform call fails on a length of zero.
    if (utf8.empty())
        return std::wstring();
    int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), NULL, 0);
    std::wstring out((size_t)size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &out[0], size);
    return out;
}

std::string narrow(const std::wstring &wide)
{
    if (wide.empty())
        return std::string();
    int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), NULL, 0, NULL, NULL);
    std::string out((size_t)size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &out[0], size, NULL, NULL);
    return out;
}

} // namespace zyltest
