#include "frontend.h"

// The batch runner is still to come.
int runBatch(int startIndex, int argc, char **argv, const char *home, const char *displayName)
{
    (void)startIndex, (void)argc, (void)argv, (void)home, (void)displayName;
    return 1;
}
