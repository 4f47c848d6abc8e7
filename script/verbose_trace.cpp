#include "verbose_trace.h"

#include <string.h>

static const char traceStart[] = "running\n  '";
static const char traceEnd[] = "'\n\n";

static char *append(char *end, const char *text)
{
    size_t length = strlen(text);
    memcpy(end, text, length);
    return end + length;
}

size_t verboseTraceLength(int count, char *const *vector)
{
    size_t length = sizeof traceStart - 1 + sizeof traceEnd - 1;
    for (int i = 0; i < count; i++)
        length += (i > 0) + strlen(vector[i]);
    return length;
}

void composeVerboseTrace(char *out, int count, char *const *vector)
{
    char *end = append(out, traceStart);
    for (int i = 0; i < count; i++) {
        if (i > 0)
            *end++ = ' ';
        end = append(end, vector[i]);
    }
    strcpy(end, traceEnd);
}
