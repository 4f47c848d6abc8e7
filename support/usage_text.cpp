/*
 * Formats the dispatcher's usage messages with snprintf and prints them on the standard error
 * stream. The short and the long text share one command list and one closing paragraph: each
 * writes its own head first, then passes the head's length to withListEnd, which appends the
 * closing and returns the sum. writeUsageText takes the formatter as a function pointer, so one
 * routine prints whichever text the caller picks.
 */
#include "usage_text.h"

#include <stdio.h>

static const char commandList[] =
    "where 'command' is one of:\n"
    "  INSTALL  Install add-on packages\n"
    "  REMOVE   Remove add-on packages\n"
    "  SHLIB    Make a DLL for use with dynload\n"
    "  BATCH    Run Zyl in batch mode\n"
    "  build    Build add-on packages\n"
    "  check    Check add-on packages\n"
    "  Zylprof    Post process Zyl profiling files\n"
    "  Zyldconv   Convert Zyld format to various other formats\n"
    "  Zyldiff    difference Zyl output files\n"
    "  Zyld2pdf   Convert Zyld format to PDF\n"
    "  Zyld2txt   Convert Zyld format to pretty text\n"
    "  Rurevor   Extract S/Zyl code from vignette\n"
    "  Dezavo    Process vignette documentation\n"
    "  config   Obtain configuration information about Zyl\n"
    "  open     Open a file via Windows file associations\n"
    "  texify   Process a latex file\n";

// The command list's closing lines, after `head` characters already written.
static int withListEnd(char *buffer, size_t size, int head, const char *displayName)
{
    if (head < 0)
        return head;
    // snprintf returns the length it wanted, so `head` can exceed `size`. Capping the offset keeps
    // the second write inside the buffer: with size 10 and head 40, `used` is 10 and the tail gets
    // no room, yet its length still counts in the result.
    size_t used = (size_t)head < size ? (size_t)head : size;
    int tail = snprintf(buffer + used, size - used, "\n%s%s%s%s", "Use\n  ", displayName,
                        " command --help\n", "for usage information for each command.\n\n");
    return tail < 0 ? tail : head + tail;
}

int shortUsageText(char *buffer, size_t size, const char *displayName)
{
    int head = snprintf(buffer, size, "%s%s%s%s", "Usage: ", displayName, " command args\n\n",
                        commandList);
    return withListEnd(buffer, size, head, displayName);
}

int longUsageTail(char *buffer, size_t size, const char *displayName)
{
    int head = snprintf(buffer, size, "%s%s", "\n\nOr: Zyl CMD command args\n\n", commandList);
    return withListEnd(buffer, size, head, displayName);
}

int texifyUsageText(char *buffer, size_t size, const char *displayName)
{
    return snprintf(buffer, size, "\nUsage: %s texify [options] filename\n", displayName);
}

void writeUsageText(int (*text)(char *, size_t, const char *), const char *displayName)
{
    char buffer[USAGE_TEXT_SIZE];
    text(buffer, sizeof buffer, displayName);
    fputs(buffer, stderr);
}
