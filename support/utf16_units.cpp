#include "utf16_units.h"

#include "utf8_sequence.h"

size_t utf16Units(const char *text)
{
    const unsigned char *p = (const unsigned char *)text;
    size_t units = 0;
    while (*p) {
        // A NUL ends the text before any sequence it would cut.
        int n = utf8SequenceLength((const char *)p);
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
