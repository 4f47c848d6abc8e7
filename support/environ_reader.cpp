#include "environ_reader.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include "code_page_process.h"
#include "environ_parse.h"
#include "exact_text.h"
#include "failure_report.h"
#include "fatal_error.h"
#include "variable_setting.h"

// The environment file reader on the C runtime: the file through stdio, the
// environment through getenv and putAssignment (variable_setting.h: one
// _putenv, recorded for the trace), messages on stderr. Each assignment is
// one _putenv, made before the next line is read, so the runtime's own
// rules (which names are one variable, where a variable set again stands,
// what a refused one leaves) apply line by line.

// The file is read as bytes, so that a Ctrl-Z is seen rather than taken for
// its end; a CR LF pair still reads as a line feed, as the text mode reads
// it, the pair split by a full read included.
static char *readFromFile(void *file, char *buffer, int size)
{
    FILE *stream = (FILE *)file;
    char *last = &buffer[size - 1];
    *last = '*';
    if (!fgets(buffer, size, stream))
        return NULL;
    if (*last == '\0' && last[-1] == '\r') {
        int next = getc(stream);
        if (next == '\n')
            last[-1] = '\n';
        else if (next != EOF)
            ungetc(next, stream);
    }
    return buffer;
}

// Reads ahead and goes back to where it was.
static int restIsEnd(void *file)
{
    FILE *stream = (FILE *)file;
    fpos_t at;
    if (fgetpos(stream, &at) != 0)
        return 0;
    int c;
    while ((c = getc(stream)) == 0x1A || c == '\r' || c == '\n') {
    }
    int end = c == EOF && !ferror(stream);
    clearerr(stream);
    fsetpos(stream, &at);
    return end;
}

static int fileAtEnd(void *file)
{
    return feof((FILE *)file);
}

// A value that cannot be read exactly is never copied in the text the
// runtime would replace it by: the line is not set. The last value read
// lives until the next lookup, as getenv's result would.
static const char *lookupVariable(void *, const char *name)
{
    static char *value;
    free(value);
    value = exactVariable(name);
    if (!value && variableIsSet(name))
        return environUnreadable;
    return value;
}

static int assignVariable(void *, char *text)
{
    // The reader has checked the value's fit already.
    return putAssignment(text);
}

// The one line the reader writes of its own: a line it could not set.
static void writeErrorLine(void *, const char *text)
{
    reportFailureLine(FAILURE_SITE_VARIABLE_NOT_SET, text, 1);
}

// Outside the UTF-8 code page, what the code page's own conversion refuses.
static int validInCodePage(void *, const char *text, size_t length)
{
    return length == 0
        || MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, (int)length, NULL, 0) > 0;
}

int readEnvironFile(const char *path)
{
    if (!path)
        return 0;
    FILE *file = fopen(path, "rb");
    if (!file)
        return 0;
    EnvironHost host = {file, readFromFile, fileAtEnd, lookupVariable, assignVariable,
                        writeErrorLine, processCodePage().number == CP_UTF8 ? NULL : validInCodePage,
                        restIsEnd, &processCodePage()};
    EnvironReport report;
    if (readEnvironLines(&host, path, &report) == ENVIRON_NO_MEMORY)
        fatalError("allocation failure in reading Zylenviron");
    fclose(file);
    if (report.invalid)
        reportFailureLine(FAILURE_SITE_FILE_INVALID, report.text, 1);
    return 1;
}
