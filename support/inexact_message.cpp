#include "inexact_message.h"

#include <stdio.h>

#include "bounded_text.h"
#include "failure_report.h"

size_t escapeWideArgument(const wchar_t *argument, char *buffer, size_t size)
{
    size_t length = 0;
    for (const wchar_t *p = argument; *p; p++) {
        unsigned unit = (unsigned)*p & 0xFFFF;
        char piece[7];
        size_t n = 0;
        if (unit >= 0x20 && unit < 0x7F) {
            piece[n++] = (char)unit;
        } else {
            piece[n++] = '\\';
            piece[n++] = 'u';
            for (int shift = 12; shift >= 0; shift -= 4)
                piece[n++] = hexDigit(unit >> shift);
        }
        putBounded(buffer, size, &length, piece, n);
    }
    endBounded(buffer, size, length);
    return length;
}

static int isSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

size_t composeInexactMessage(char *buffer, size_t size, int index, const wchar_t *argument,
                             size_t badUnit, unsigned codePage)
{
    if (index < 0) {
        int length = snprintf(buffer, size,
                              "%sthe command line cannot be read exactly in code page %u\n",
                              failureRow(FAILURE_NOT_RUN).text, codePage);
        return length < 0 ? 0 : (size_t)length;
    }
    char shown[512];
    size_t shownLength = escapeWideArgument(argument, shown, sizeof shown);
    const char *cut = shownLength >= sizeof shown ? "..." : "";
    char what[64];
    if (index == 0)
        snprintf(what, sizeof what, "the program's own name");
    else
        snprintf(what, sizeof what, "argument %d", index);
    unsigned unit = (unsigned)argument[badUnit] & 0xFFFF;
    char why[96];
    if (isSurrogate(unit))
        snprintf(why, sizeof why, "U+%04X is a lone surrogate, which no code page holds", unit);
    else
        snprintf(why, sizeof why, "U+%04X has no exact form in code page %u and would be replaced",
                 unit, codePage);
    int length = snprintf(buffer, size, "%s%s (%s%s) cannot be read exactly: %s\n",
                          failureRow(FAILURE_NOT_RUN).text, what, shown, cut, why);
    return length < 0 ? 0 : (size_t)length;
}
