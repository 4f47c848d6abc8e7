#include "relaunch.h"

#include <string.h>

#include "quoting.h"

static const char adapterPart[] = "\"\"" ADAPTER_PROGRAM "\"";

int scanKeepsInteractive(int count, char *const *vector)
{
    int interactive = 1;
    for (int i = 0; i < count; i++) {
        const char *entry = vector[i];
        if (strcmp(entry, "--ess") == 0) {
            interactive = 1;
        } else if (strcmp(entry, "-f") == 0 || strcmp(entry, "-e") == 0) {
            interactive = 0;
            i++; // the file name or expression is not an option
        } else if (strcmp(entry, "--file") == 0) {
            interactive = 0;
        }
    }
    return interactive;
}

size_t relaunchLineSize(int count, char *const *vector)
{
    size_t size = sizeof adapterPart - 1 + 2; // the closing quote and the NUL
    for (int i = 0; i < count; i++)
        size += 1 + quotedLength(vector[i]);
    return size;
}

// Every entry is quoted so that one holding a double quote or ending in a
// backslash still reaches the console front end as one argument.
void composeRelaunchLine(char *line, int count, char *const *vector, LineShape *shape)
{
    shape->programQuoted = 1;
    shape->programLength = strlen(ADAPTER_PROGRAM);
    strcpy(line, adapterPart);
    char *end = line + sizeof adapterPart - 1;
    for (int i = 0; i < count; i++) {
        *end++ = ' ';
        *end = '\0';
        appendQuoted(end, vector[i]);
        end += strlen(end);
    }
    strcpy(end, "\"");
}
