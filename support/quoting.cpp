#include "quoting.h"

#include <string.h>

#include "bounded_text.h"

// The bytes before the first backslash or double quote that is a character
// of its own (the trail byte of a double-byte character may be 0x5C: it is
// no backslash to the child's runtime, which reads characters).
static size_t plainLength(const char *p, const CodePage &page)
{
    if (!page.doubleByte)
        return strcspn(p, "\\\"");
    const char *q = p;
    while (*q != '\0' && *q != '\\' && *q != '"')
        q += characterLength(page, q);
    return (size_t)(q - p);
}

// The child's runtime splits its command line by the rule documented for
// CommandLineToArgvW. Its inverse, for one argument:
//   - the argument goes between double quotes, always, empty or not;
//   - a run of backslashes followed by a double quote is doubled, and the
//     quote is escaped with one more backslash;
//   - a run of backslashes at the end is doubled, so the closing quote stays
//     a quote;
//   - any other character, backslashes before other characters included,
//     is copied.
// A backslash is never a lead byte, so the byte after one begins a
// character.
size_t writeQuoted(char *out, size_t size, const char *arg, const CodePage &page)
{
    size_t length = 0;
    putBounded(out, size, &length, "\"", 1);
    const char *p = arg;
    for (;;) {
        size_t plain = plainLength(p, page);
        putBounded(out, size, &length, p, plain);
        p += plain;
        if (*p == '\0')
            break;
        size_t run = strspn(p, "\\");
        p += run;
        if (*p == '"') {
            putRepeated(out, size, &length, '\\', 2 * run + 1);
            putBounded(out, size, &length, "\"", 1);
            p++;
        } else if (*p == '\0') {
            putRepeated(out, size, &length, '\\', 2 * run);
            break;
        } else {
            putRepeated(out, size, &length, '\\', run);
        }
    }
    putBounded(out, size, &length, "\"", 1);
    endBounded(out, size, length);
    return length;
}

char *appendQuoted(char *line, const char *arg, const CodePage &page)
{
    // The caller has made room for it: no bound of ours.
    writeQuoted(line + strlen(line), (size_t)-1, arg, page);
    return line;
}

size_t quotedLength(const char *arg, const CodePage &page)
{
    return writeQuoted(NULL, 0, arg, page);
}
