#include "verbose_trace.h"

#include <string.h>

static const char traceStart[] = "running\n  '";
static const char traceEnd[] = "'\n\n";

// `text` at *length in `out` (only counted when `out` is null).
static void put(char *out, size_t *length, const char *text)
{
    size_t n = strlen(text);
    if (out)
        memcpy(out + *length, text, n);
    *length += n;
}

size_t composeVerboseTrace(char *out, int count, char *const *vector)
{
    size_t length = 0;
    put(out, &length, traceStart);
    for (int i = 0; i < count; i++) {
        if (i > 0)
            put(out, &length, " ");
        put(out, &length, vector[i]);
    }
    put(out, &length, traceEnd);
    if (out)
        out[length] = '\0';
    return length;
}
