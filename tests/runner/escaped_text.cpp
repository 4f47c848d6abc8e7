/*
 * Converts between UTF-16 text and its escaped form one unit at a time, so surrogates are neither
 * paired nor checked. escapeUnits escapes just those backslashes that unescapeUnits could take for
 * the start of an escape.
 */
#include "escaped_text.h"

#include <stdio.h>

static int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::wstring unescapeUnits(const std::string &text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); i++) {
        // The bound makes sure all six characters exist before the digits are read.
        if (text[i] == '\\' && i + 5 < text.size() && text[i + 1] == 'u') {
            int unit = 0;
            bool digits = true;
            for (size_t k = 2; k < 6; k++) {
                int v = hexValue(text[i + k]);
                digits = digits && v >= 0;
                unit = unit * 16 + (v < 0 ? 0 : v);
            }
            if (digits) {
                out += (wchar_t)unit;
                // Skips five; the loop's own step takes the sixth.
                i += 5;
                continue;
            }
        }
        // Without the unsigned cast, a signed char 0xE9 would widen to 0xFFE9.
        out += (wchar_t)(unsigned char)text[i];
    }
    return out;
}

std::string escapeUnits(const std::wstring &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        unsigned unit = (unsigned)text[i];
        bool literalBackslash = unit == '\\' && !(i + 1 < text.size() && text[i + 1] == L'u');
        if ((unit >= 0x20 && unit < 0x7F && unit != '\\') || literalBackslash) {
            out += (char)unit;
        } else {
            char escape[8];
            snprintf(escape, sizeof escape, "\\u%04X", unit);
            out += escape;
        }
    }
    return out;
}
