#include "utf8_sequence.h"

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

int utf8SequenceLength(const char *text)
{
    return sequenceLength((const unsigned char *)text);
}
