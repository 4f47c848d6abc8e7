#include "fatal_error.h"

#include <stdio.h>
#include <stdlib.h>

#include "failure_report.h"

void fatalError(const char *message)
{
    exit(reportFailureDetail(FAILURE_FATAL, message));
}
