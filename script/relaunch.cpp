#include "relaunch.h"

#include <string.h>

#include "quoting.h"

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

void composeAdapterProbe(ChildCommand *command, char *text)
{
    static const char arguments[] = " " ADAPTER_PROBE_ARGUMENTS;
    CommandWriter writer;
    beginCommand(&writer, command, text, ADAPTER_PROBE_SIZE, ADAPTER_PROBE_SIZE, ADAPTER_PROGRAM,
                 strlen(ADAPTER_PROGRAM), 1);
    appendWords(&writer, arguments, strlen(arguments));
}

size_t relaunchTextSize(int count, char *const *vector)
{
    size_t size = strlen(ADAPTER_PROGRAM) + 2; // its NUL and the words' NUL
    for (int i = 0; i < count; i++)
        size += 1 + quotedLength(vector[i]);
    return size;
}

// Every entry is quoted so that one holding a double quote or ending in a
// backslash still reaches the console front end as one argument.
void composeRelaunch(ChildCommand *command, char *text, int count, char *const *vector)
{
    size_t size = relaunchTextSize(count, vector);
    CommandWriter writer;
    beginCommand(&writer, command, text, size, (size_t)-1, ADAPTER_PROGRAM,
                 strlen(ADAPTER_PROGRAM), 1);
    for (int i = 0; i < count; i++)
        appendArgument(&writer, " ", vector[i]);
    // The adapter only passes the run on: what it starts is ours as well.
    command->wholeTree = 1;
}
