#include "child_trace.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "code_page_process.h"
#include "exact_text.h"
#include "trace_text.h"
#include "variable_record.h"

static TraceMode mode;

// Characters of the code page the process runs under, where it is not
// UTF-8: a lead byte and its trail byte or a single byte, read and written
// as the platform's conversion has them.
static size_t readInProcessPage(const char *text, size_t length, unsigned long *codePoint)
{
    const CodePage &page = processCodePage();
    size_t n = characterLengthWithin(page, text, length);
    wchar_t units[2];
    int got = MultiByteToWideChar(page.number, MB_ERR_INVALID_CHARS, text, (int)n, units, 2);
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
    int n = WideCharToMultiByte(processCodePage().number, WC_NO_BEST_FIT_CHARS, units, count,
                                bytes, 8, NULL, &replaced);
    return n > 0 && !replaced ? (size_t)n : 0;
}

static const TraceCodePage processPage = {readInProcessPage, writeInProcessPage};

static const TraceCodePage *tracePage(void)
{
    return processCodePage().number == CP_UTF8 ? &traceUtf8Page : &processPage;
}

// Writes a composed trace text and releases it; nothing when there was no
// storage for it.
static void writeTraceText(char *text, size_t length)
{
    if (!text)
        return;
    fwrite(text, 1, length, stderr);
    fflush(stderr);
    free(text);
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
    writeTraceText(text, length);
}

void traceNote(const char *text)
{
    size_t length = 0;
    char *line = formatTraceLine("trace: note ", text, tracePage(), &length);
    writeTraceText(line, length);
}

void traceLibraryRun(int count, char *const *vector)
{
    size_t length = 0;
    char *text = formatLibraryRunTrace(variablesSet(), count, vector, tracePage(), &length);
    writeTraceText(text, length);
}
