#include "child_trace.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "exact_text.h"
#include "trace_text.h"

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
    mode = traceModeOf(exactVariable("ZYL_TRACE"));
    if (mode == TRACE_OFF)
        return;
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

void traceChild(const Road *road)
{
    char *now = GetEnvironmentStringsA();
    const char *before = startEnvironment ? startEnvironment : "\0";
    const char *after = now ? now : "\0";
    size_t length = 0;
    char *text = formatTrace(before, after, road, road->commandLine, &length);
    if (text) {
        fwrite(text, 1, length, stderr);
        fflush(stderr);
        free(text);
    }
    if (now)
        FreeEnvironmentStringsA(now);
}

static void writeTraceLine(const char *prefix, const char *text)
{
    size_t length = 0;
    char *line = formatTraceLine(prefix, text, &length);
    if (line) {
        fwrite(line, 1, length, stderr);
        free(line);
    }
}

void traceNote(const char *text)
{
    writeTraceLine("trace: note ", text);
    fflush(stderr);
}

void traceLibraryRun(int count, char *const *vector)
{
    writeTraceLine("trace: library run", "");
    for (int i = 0; i < count; i++)
        writeTraceLine("trace: argument ", vector[i]);
    fflush(stderr);
}
