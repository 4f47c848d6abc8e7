/*
 * Words the message for a command refused before it starts. The current folder gets a sentence of
 * its own and the line as a whole just the reason; the other parts are named, with the text shown,
 * the reason and any advice from wayOut. The text is cut to fit the caller's buffer, but the full
 * length is returned.
 */
#include "refusal_text.h"

#include <stdio.h>

#include "failure_report.h"

// The way out for each part (what the user can change), or null.
static const char *wayOut(RefusedPart part)
{
    switch (part) {
    case REFUSED_ARGUMENT:
        return "pass it to a program rather than to a script, or write it into a file the "
               "script reads";
    case REFUSED_PROGRAM:
        return "move the script to a folder whose path holds no such character";
    case REFUSED_HOME:
        return "install into a folder whose path holds no such character";
    case REFUSED_LINE:
    case REFUSED_WORDS:
    case REFUSED_FOLDER:
        break;
    }
    return NULL;
}

size_t composeRefusal(char *out, size_t size, RefusedPart part, int number, const char *shown,
                      const char *reason)
{
    const char *notRun = failureRow(FAILURE_NOT_RUN).text;
    int length = 0;
    // Neither `reason` nor `number` is used here: the sentence carries its own cause and remedy.
    if (part == REFUSED_FOLDER) {
        length = snprintf(out, size,
                          "%sthe current folder (%s) is a network path, and the "
                          "command processor would run the line in the Windows folder instead "
                          "(its DisableUNCCheck is not set); run it from a folder on a drive "
                          "(a mapped drive letter will do), or set DisableUNCCheck\n",
                          notRun, shown ? shown : "");
        // snprintf reports an error as a negative number, which cast to size_t would read as an
        // enormous length.
        return length < 0 ? 0 : (size_t)length;
    }
    // What was refused: the argument by its number, or the part named.
    char what[48];
    // Stays null only when the numbered form has already filled `what`; 48 bytes hold the longest
    // name here and any int.
    const char *named = NULL;
    switch (part) {
    case REFUSED_ARGUMENT:
        if (number > 0)
            snprintf(what, sizeof what, "argument %d", number);
        else
            named = "an argument";
        break;
    case REFUSED_PROGRAM:
        named = "the program's path";
        break;
    case REFUSED_HOME:
        named = "the home's path";
        break;
    case REFUSED_WORDS:
        named = "the command's own words";
        break;
    case REFUSED_LINE:
    case REFUSED_FOLDER:
        length = snprintf(out, size, "%s%s\n", notRun, reason);
        return length < 0 ? 0 : (size_t)length;
    }
    if (named)
        snprintf(what, sizeof what, "%s", named);
    const char *way = wayOut(part);
    // Argument 2 shown as a%b reads, after the prefix, "argument 2 (a%b): " and then the reason; a
    // null `shown` drops the brackets, a null `way` the semicolon.
    length = snprintf(out, size, "%s%s%s%s%s: %s%s%s\n", notRun, what, shown ? " (" : "",
                      shown ? shown : "", shown ? ")" : "", reason, way ? "; " : "",
                      way ? way : "");
    return length < 0 ? 0 : (size_t)length;
}
