#include "child_trace.h"

#include <stdio.h>
#include <stdlib.h>

#include "exact_text.h"
#include "trace_text.h"
#include "variable_record.h"

static TraceMode mode;

void beginTrace(void)
{
    char *value = exactVariable("ZYL_TRACE");
    mode = traceModeOf(value);
    free(value);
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
    size_t length = 0;
    char *text = formatTrace(variablesSet(), road, road->commandLine, &length);
    if (text) {
        fwrite(text, 1, length, stderr);
        fflush(stderr);
        free(text);
    }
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
