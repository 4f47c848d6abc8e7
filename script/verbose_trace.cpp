#include "verbose_trace.h"

#include <string.h>

#include "bounded_text.h"

static const char traceStart[] = "running\n  '";
static const char traceEnd[] = "'\n\n";

size_t composeVerboseTrace(char *out, size_t size, int count, char *const *vector)
{
    size_t length = 0;
    putBounded(out, size, &length, traceStart, strlen(traceStart));
    for (int i = 0; i < count; i++) {
        if (i > 0)
            putBounded(out, size, &length, " ", 1);
        putBounded(out, size, &length, vector[i], strlen(vector[i]));
    }
    putBounded(out, size, &length, traceEnd, strlen(traceEnd));
    endBounded(out, size, length);
    return length;
}
