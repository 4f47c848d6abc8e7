#include "utf16_units.h"

// Continuation bytes of a UTF-8 sequence.
static int inRange(unsigned char c, unsigned char low, unsigned char high)
{
    return c >= low && c <= high;
}

// The length of the valid UTF-8 sequence at `p`, or 0 when it is not one
// (the well-formed byte sequences of the Unicode standard).
static int sequenceLength(const unsigned char *p)
{
    unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    if (inRange(c, 0xC2, 0xDF))
        return inRange(p[1], 0x80, 0xBF) ? 2 : 0;
    if (inRange(c, 0xE0, 0xEF)) {
        unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
        unsigned char high = c == 0xED ? 0x9F : 0xBF;
        return inRange(p[1], low, high) && inRange(p[2], 0x80, 0xBF) ? 3 : 0;
    }
    if (inRange(c, 0xF0, 0xF4)) {
        unsigned char low = c == 0xF0 ? 0x90 : 0x80;
        unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
        return inRange(p[1], low, high) && inRange(p[2], 0x80, 0xBF) &&
                       inRange(p[3], 0x80, 0xBF)
                   ? 4
                   : 0;
    }
    return 0;
}

int isUtf8(const char *text, size_t length)
{
    const unsigned char *p = (const unsigned char *)text;
    for (size_t i = 0; i < length;) {
        // A sequence cut by the end of the text is not one: the bytes after
        // the end are not looked at.
        size_t left = length - i;
        int n = p[i] < 0x80 ? 1 : (left >= 4 ? sequenceLength(p + i) : 0);
        if (n == 0 && left < 4) {
            unsigned char tail[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < left; k++)
                tail[k] = p[i + k];
            n = sequenceLength(tail);
        }
        if (n == 0 || (size_t)n > left)
            return 0;
        i += (size_t)n;
    }
    return 1;
}

size_t utf16Units(const char *text)
{
    const unsigned char *p = (const unsigned char *)text;
    size_t units = 0;
    while (*p) {
        // A NUL ends the text before any sequence it would cut.
        int n = sequenceLength(p);
        if (n == 0) {
            units++;
            p++;
        } else {
            units += n == 4 ? 2 : 1; // beyond the basic plane: a surrogate pair
            p += n;
        }
    }
    return units;
}

size_t utf16UnitsIn(const char *text, const CodePage &page)
{
    if (page.number == 65001)
        return utf16Units(text);
    size_t units = 0;
    for (const char *p = text; *p; p = nextCharacter(page, p))
        units++;
    return units;
}

int utf8SequenceLength(const char *text)
{
    return sequenceLength((const unsigned char *)text);
}
