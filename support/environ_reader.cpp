#include "frontend.h"

// Placeholder until the reader lands: reads nothing.
int readEnvironFile(const char *path)
{
    (void)path;
    return 0;
}
