// Zylscript: runs a script file or -e expressions through the interpreter
// library in this process, as the console front end would.
#include "child_trace.h"
#include "startup.h"

int main(int argc, char **argv)
{
    beginTrace();
    return scriptEntry(argc, argv);
}
