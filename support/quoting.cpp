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
    size_t pending = 0;
    *out++ = '"';
    for (const char *p = arg; *p; p++) {
        if (*p == '\\') {
            pending++;
            continue;
        }
        if (*p == '"') {
            pending = 2 * pending + 1;
        }
        memset(out, '\\', pending);
        out += pending;
        pending = 0;
        *out++ = *p;
    }
    memset(out, '\\', 2 * pending);
    out += 2 * pending;
    *out++ = '"';
    *out = '\0';
    return line;
}

size_t quotedLength(const char *arg)
{
    size_t total = 0;
    size_t pending = 0;
    for (const char *p = arg; *p; p++) {
        if (*p == '\\') {
            pending++;
        } else if (*p == '"') {
            total += 2 * pending + 2;
            pending = 0;
        } else {
            total += pending + 1;
            pending = 0;
        }
    }
    return total + 2 * pending + 2;
}
