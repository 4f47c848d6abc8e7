#include "child_trace.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "exact_text.h"
#include "trace_text.h"
#include "variable_record.h"

static TraceMode mode;

// The code page the process runs under, where it is not UTF-8: a character
// is a lead byte and its trail byte or a single byte, as the platform's
// conversion reads it.
static UINT processCodePage;

static size_t readInProcessPage(const char *text, size_t length, unsigned long *codePoint)
{
    size_t n = IsDBCSLeadByteEx(processCodePage, (BYTE)text[0]) ? 2 : 1;
    wchar_t units[2];
    int got = n <= length ? MultiByteToWideChar(processCodePage, MB_ERR_INVALID_CHARS, text,
                                                (int)n, units, 2)
                          : 0;
    if (got == 1 && (units[0] < 0xD800 || units[0] > 0xDFFF)) {
        *codePoint = units[0];
        return n;
    }
    if (got == 2 && units[0] >= 0xD800 && units[0] <= 0xDBFF && units[1] >= 0xDC00
        && units[1] <= 0xDFFF) {
        *codePoint = 0x10000 + ((unsigned long)(units[0] - 0xD800) << 10) + (units[1] - 0xDC00);
        return n;
    }
    return 0;
}

static size_t writeInProcessPage(unsigned long codePoint, char *bytes)
{
    wchar_t units[2];
    int count = 1;
    if (codePoint >= 0x10000) {
        units[0] = (wchar_t)(0xD800 + ((codePoint - 0x10000) >> 10));
        units[1] = (wchar_t)(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        count = 2;
    } else
        units[0] = (wchar_t)codePoint;
    BOOL replaced = FALSE;
    int n = WideCharToMultiByte(processCodePage, WC_NO_BEST_FIT_CHARS, units, count, bytes, 8,
                                NULL, &replaced);
    return n > 0 && !replaced ? (size_t)n : 0;
}

static const TraceCodePage processPage = {readInProcessPage, writeInProcessPage};

static const TraceCodePage *tracePage(void)
{
    if (!processCodePage)
        processCodePage = GetACP();
    return processCodePage == CP_UTF8 ? &traceUtf8Page : &processPage;
}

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
    char *text = formatTrace(variablesSet(), road, road->commandLine, tracePage(), &length);
    if (text) {
        fwrite(text, 1, length, stderr);
        fflush(stderr);
        free(text);
    }
}

static void writeTraceLine(const char *prefix, const char *text)
{
    size_t length = 0;
    char *line = formatTraceLine(prefix, text, tracePage(), &length);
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
    size_t length = 0;
    char *text = formatLibraryRunTrace(variablesSet(), count, vector, tracePage(), &length);
    if (text) {
        fwrite(text, 1, length, stderr);
        fflush(stderr);
        free(text);
    }
}
