// Zylscript: runs a script file or -e expressions through the interpreter
// library in this process, as the console front end would.
#include "child_trace.h"
#include "exact_text.h"
#include "entry.h"
#include "statuses.h"

int main(int argc, char **argv)
{
    // Before anything: what the runtime parsed must be what was given.
    if (refuseInexactCommandLine() != 0)
        return STATUS_USAGE_ERROR;
    beginTrace();
    return scriptEntry(argc, argv);
}
