#include "relaunch.h"

#include <string.h>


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

void composeAdapterProbe(ChildCommand *command)
{
    clearChildCommand(command);
    command->program = ADAPTER_PROGRAM;
    command->programQuoted = 1;
    command->fixedWords = " " ADAPTER_PROBE_ARGUMENTS;
}

// Every entry is quoted so that one holding a double quote or ending in a
// backslash still reaches the console front end as one argument.
void composeRelaunch(ChildCommand *command, int count, char *const *vector)
{
    clearChildCommand(command);
    command->program = ADAPTER_PROGRAM;
    command->programQuoted = 1;
    setArguments(command, " ", 0, count, vector);
    // The adapter only passes the run on: what it starts is ours as well.
    command->wholeTree = 1;
}
