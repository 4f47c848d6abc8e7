#include "quoting.h"

#include <string.h>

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

// `n` bytes of `from`, or `n` backslashes when `from` is null, at *length
// in `out` (only counted when `out` is null).
static void put(char *out, size_t *length, const char *from, size_t n)
{
    if (out && from)
        memcpy(out + *length, from, n);
    else if (out)
        memset(out + *length, '\\', n);
    *length += n;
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
size_t writeQuoted(char *out, const char *arg, const CodePage &page)
{
    size_t length = 0;
    put(out, &length, "\"", 1);
    const char *p = arg;
    for (;;) {
        size_t plain = plainLength(p, page);
        put(out, &length, p, plain);
        p += plain;
        if (*p == '\0')
            break;
        size_t run = strspn(p, "\\");
        p += run;
        if (*p == '"') {
            put(out, &length, NULL, 2 * run + 1);
            put(out, &length, "\"", 1);
            p++;
        } else if (*p == '\0') {
            put(out, &length, NULL, 2 * run);
            break;
        } else {
            put(out, &length, NULL, run);
        }
    }
    put(out, &length, "\"", 1);
    if (out)
        out[length] = '\0';
    return length;
}

char *appendQuoted(char *line, const char *arg, const CodePage &page)
{
    writeQuoted(line + strlen(line), arg, page);
    return line;
}

size_t quotedLength(const char *arg, const CodePage &page)
{
    return writeQuoted(NULL, arg, page);
}
