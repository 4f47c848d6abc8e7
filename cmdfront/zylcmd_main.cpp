// Zylcmd: the utility commands; the first argument is the command word.
#include <stdlib.h>

#include "frontend.h"

int main(int argc, char **argv)
{
    // Before anything: what the runtime parsed must be what was given.
    if (refuseInexactCommandLine() != 0)
        return STATUS_USAGE_ERROR;
    beginTrace();
    exit(dispatchCommand(1, argc, argv));
}
