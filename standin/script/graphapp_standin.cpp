// A stand-in for the application library Zylgraphapp.dll: records its call.
#define ZYL_LIBRARY_EXPORTS
#include "library_log.h"
#include "zyl_library.h"

void GA_initapp(int argc, char **argv)
{
    logCall("Zylgraphapp.dll", "GA_initapp", "[" + jsonNumber(argc) + "," + jsonVector(argc, argv) + "]",
            "");
}
