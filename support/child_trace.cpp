#include "child_trace.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "trace_text.h"

enum TraceMode { TRACE_OFF, TRACE_ON, TRACE_DRY };
static TraceMode mode;
static char *startEnvironment;

static size_t blockSize(const char *block)
{
    const char *p = block;
    while (*p)
        p += strlen(p) + 1;
    return (size_t)(p - block) + 1;
}

void beginTrace(void)
{
    const char *value = getenv("ZYL_TRACE");
    if (!value || !*value)
        return;
    mode = strcmp(value, "dry") == 0 ? TRACE_DRY : TRACE_ON;
    char *block = GetEnvironmentStringsA();
    if (!block)
        return;
    size_t size = blockSize(block);
    startEnvironment = (char *)malloc(size);
    if (startEnvironment)
        memcpy(startEnvironment, block, size);
    FreeEnvironmentStringsA(block);
}

int traceRequested(void)
{
    return mode != TRACE_OFF;
}

int traceOnly(void)
{
    return mode == TRACE_DRY;
}

void traceChild(const Road *road, const char *commandLine)
{
    char *now = GetEnvironmentStringsA();
    const char *before = startEnvironment ? startEnvironment : "\0";
    const char *after = now ? now : "\0";
    size_t length = 0;
    char *text = formatTrace(before, after, road, commandLine, &length);
    if (text) {
        fwrite(text, 1, length, stderr);
        fflush(stderr);
        free(text);
    }
    if (now)
        FreeEnvironmentStringsA(now);
}
