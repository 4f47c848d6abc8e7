#include "fatal_error.h"

#include <stdio.h>
#include <stdlib.h>

#include "statuses.h"

void fatalError(const char *message)
{
    fprintf(stderr, "FATAL ERROR:%s\n", message);
    exit(STATUS_FATAL);
}
