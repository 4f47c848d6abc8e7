#include "quoting.h"

#include <string.h>

// The child's runtime splits its command line by the rule documented for
// CommandLineToArgvW. Its inverse, for one argument:
//   - the argument goes between double quotes, always, empty or not;
//   - a run of backslashes followed by a double quote is doubled, and the
//     quote is escaped with one more backslash;
//   - a run of backslashes at the end is doubled, so the closing quote stays
//     a quote;
//   - any other byte, backslashes before other bytes included, is copied.
char *appendQuoted(char *line, const char *arg)
{
    char *out = line + strlen(line);
    *out++ = '"';
    const char *p = arg;
    for (;;) {
        // Bytes other than backslashes and quotes go over in bulk.
        size_t plain = strcspn(p, "\\\"");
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

size_t quotedLength(const char *arg)
{
    size_t total = 2;
    const char *p = arg;
    for (;;) {
        size_t plain = strcspn(p, "\\\"");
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
