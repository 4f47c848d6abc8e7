#include "frontend.h"

#include <stdio.h>
#include <stdlib.h>

#include "environ_pending.h"

// The environment file reader on the C runtime: the file through stdio, the
// environment through getenv and _putenv, messages on stderr.

static char *readFromFile(void *file, char *buffer, int size)
{
    return fgets(buffer, size, (FILE *)file);
}

static int fileAtEnd(void *file)
{
    return feof((FILE *)file);
}

static const char *lookupVariable(void *, const char *name)
{
    return getenv(name);
}

static int assignVariable(void *, char *text)
{
    // The runtime may keep the text as the variable's storage: never freed.
    return _putenv(text);
}

static void writeErrorLine(void *, const char *text)
{
    fprintf(stderr, "%s\n", text);
}

int readEnvironFile(const char *path)
{
    if (!path)
        return 0;
    FILE *file = fopen(path, "rt");
    if (!file)
        return 0;
    EnvironHost host = {file, readFromFile, fileAtEnd, lookupVariable, assignVariable,
                        writeErrorLine};
    EnvironPending pending;
    startEnvironPending(&pending, &host);
    EnvironReport report;
    if (readEnvironLines(&pending.host, path, &report) == ENVIRON_NO_MEMORY)
        fatalError("allocation failure in reading Zylenviron");
    fclose(file);
    flushEnvironPending(&pending);
    if (report.invalid)
        fprintf(stderr, "%s\n", report.text);
    return 1;
}
