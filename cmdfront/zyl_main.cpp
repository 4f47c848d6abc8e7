// Zyl: the console front end, or with CMD a utility command.
#include <stdlib.h>

#include "frontend.h"
#include "zyl_options.h"

int main(int argc, char **argv)
{
    // Before anything: what the runtime parsed must be what was given.
    if (refuseInexactCommandLine() != 0)
        return STATUS_USAGE_ERROR;
    beginTrace();
    int optionCount = 0;
    int startIndex = zylStartIndex(argc, argv, &optionCount);
    // Interpreter options written before CMD reach the command's children as
    // variables; the dispatcher reads from the start index on.
    for (int i = 1; i <= optionCount; i++)
        for (const char *const *assignment = optionAssignments(argv[i]); *assignment; assignment++)
            putAssignment(*assignment);
    exit(dispatchCommand(startIndex, argc, argv));
}
