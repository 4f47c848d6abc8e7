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
char *appendQuoted(char *line, const char *arg, const CodePage &page)
{
    char *out = line + strlen(line);
    *out++ = '"';
    const char *p = arg;
    for (;;) {
        size_t plain = plainLength(p, page);
        memcpy(out, p, plain);
        out += plain;
        p += plain;
        if (*p == '\0')
            break;
        size_t run = strspn(p, "\\");
        p += run;
        if (*p == '"') {
            memset(out, '\\', 2 * run + 1);
            out += 2 * run + 1;
            *out++ = '"';
            p++;
        } else if (*p == '\0') {
            memset(out, '\\', 2 * run);
            out += 2 * run;
            break;
        } else {
            memset(out, '\\', run);
            out += run;
        }
    }
    *out++ = '"';
    *out = '\0';
    return line;
}

size_t quotedLength(const char *arg, const CodePage &page)
{
    size_t total = 2;
    const char *p = arg;
    for (;;) {
        size_t plain = plainLength(p, page);
        total += plain;
        p += plain;
        if (*p == '\0')
            return total;
        size_t run = strspn(p, "\\");
        p += run;
        if (*p == '"') {
            total += 2 * run + 2;
            p++;
        } else if (*p == '\0') {
            return total + 2 * run;
        } else {
            total += run;
        }
    }
}
