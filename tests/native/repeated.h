// A text made of one piece again and again, for values at a limit.
#ifndef ZYL_TESTS_REPEATED_H
#define ZYL_TESTS_REPEATED_H

#include <stddef.h>

#include <string>

inline std::string repeated(const std::string &piece, size_t count)
{
    std::string out;
    out.reserve(piece.size() * count);
    for (size_t i = 0; i < count; i++)
        out += piece;
    return out;
}

#endif
