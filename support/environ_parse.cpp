#include "environ_parse.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "bounded_text.h"
#include "environment_value.h"
#include "failure_report.h"
#include "utf16_units.h"
#include "utf8_sequence.h"

// The reader is single-threaded and not reentrant: one line buffer and one
// expansion buffer serve every call, and live as long as the process.
static char lineBuffer[ENVIRON_LINE_BUFFER_SIZE];
const char environUnreadable[] = "";
static char expansionBuffer[ENVIRON_EXPANSION_MAX + 1];

static const size_t reportLimit = ENVIRON_REPORT_SIZE - 1;

// The byte with which old editors ended a file.
static const char ctrlZ = '\x1A';

// isspace in the runtime's default locale, without its sign pitfalls.
static int isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char *trimEnvironLine(char *line)
{
    size_t n = strlen(line);
    while (n > 0 && isBlank(line[n - 1]))
        n--;
    line[n] = '\0';
    while (isBlank(*line))
        line++;
    return line;
}

EnvironLineKind classifyEnvironLine(const char *trimmed, int overLong)
{
    if (*trimmed == '\0' || *trimmed == '#')
        return ENVIRON_LINE_SKIP;
    if (overLong || !strchr(trimmed, '='))
        return ENVIRON_LINE_INVALID;
    return ENVIRON_LINE_ASSIGNMENT;
}

int splitEnvironAssignment(const char *text, const char **name, size_t *nameLength,
                           const char **value)
{
    const char *equals = strchr(text, '=');
    if (!equals)
        return 0;
    size_t n = (size_t)(equals - text);
    while (n > 0 && isBlank(text[n - 1]))
        n--;
    *name = text;
    *nameLength = n;
    // The line is trimmed, so the value's end is the line's.
    const char *v = equals + 1;
    while (isBlank(*v))
        v++;
    *value = v;
    return *v != '\0';
}

// ---------------------------------------------------------------------------
// Expansion

struct Expansion {
    char *text;
    size_t length;
};

static int appendExpansion(Expansion *out, const char *text, size_t n)
{
    if (n > ENVIRON_EXPANSION_MAX - out->length)
        return 0;
    memcpy(out->text + out->length, text, n);
    out->length += n;
    out->text[out->length] = '\0';
    return 1;
}

// The brace that closes a reference whose text starts at `p` (just after
// "${"): the first '}' not matched by a '{' after the "${".
static const char *closingBrace(const char *p, const CodePage &page)
{
    size_t depth = 0;
    for (; *p; p = nextCharacter(page, p)) {
        if (*p == '{') {
            depth++;
        } else if (*p == '}') {
            if (depth == 0)
                return p;
            depth--;
        }
    }
    return NULL;
}

// Evaluates the reference text [begin, end) in place (it may be cut with
// NULs). A default that is itself a single reference is evaluated the same
// way; that is a tail call, so it is a loop and deep nesting costs no
// stack, and each character is looked at a bounded number of times.
static const CodePage &hostCodePage(const EnvironHost *host)
{
    return host->codePage ? *host->codePage : codePageUtf8;
}

static const char *evaluateReference(char *begin, char *end, const EnvironHost *host)
{
    for (;;) {
        while (begin < end && isBlank(*begin))
            begin++;
        while (end > begin && isBlank(end[-1]))
            end--;
        if (begin == end)
            return "";
        char *dash = (char *)memchr(begin, '-', (size_t)(end - begin));
        if (!dash) {
            *end = '\0';
            const char *value = host->lookup(host->context, begin);
            return value ? value : ""; // environUnreadable passes as it is
        }
        char *fallback = dash + 1;
        *dash = '\0';
        int colon = dash - begin >= 2 && dash[-1] == ':';
        if (colon)
            dash[-1] = '\0';
        const char *value = host->lookup(host->context, begin);
        // Set but unreadable: no default stands in for it.
        if (value == environUnreadable)
            return value;
        if (value && !(colon && *value == '\0'))
            return value;
        size_t n = (size_t)(end - fallback);
        if (n >= 3 && fallback[0] == '$' && fallback[1] == '{'
            && endsInByte(hostCodePage(host), fallback, n, '}')) {
            begin = fallback + 2;
            end = end - 1;
            continue;
        }
        *end = '\0';
        return fallback;
    }
}

long expandEnvironValue(const char *value, const EnvironHost *host, char *out)
{
    Expansion result = {out, 0};
    out[0] = '\0';
    const char *scan = value;
    for (;;) {
        const char *dollar = strchr(scan, '$');
        const char *close =
            dollar && dollar[1] == '{' ? closingBrace(dollar + 2, hostCodePage(host)) : NULL;
        if (!close) {
            // No reference, a '$' without '{', or no closing brace: the rest
            // is literal.
            if (!appendExpansion(&result, scan, strlen(scan)))
                return ENVIRON_TOO_LONG;
            return (long)result.length;
        }
        if (!appendExpansion(&result, scan, (size_t)(dollar - scan)))
            return ENVIRON_TOO_LONG;
        // The reference gets a copy of its own, which evaluation cuts up.
        size_t size = (size_t)(close - dollar) + 1;
        char *copy = (char *)malloc(size + 1);
        if (!copy)
            return ENVIRON_NO_MEMORY;
        memcpy(copy, dollar, size);
        copy[size] = '\0';
        const char *substituted = evaluateReference(copy + 2, copy + size - 1, host);
        if (substituted == environUnreadable) {
            free(copy);
            return ENVIRON_UNREADABLE;
        }
        int fits = appendExpansion(&result, substituted, strlen(substituted));
        free(copy);
        if (!fits)
            return ENVIRON_TOO_LONG;
        // Substituted text is never scanned again.
        scan = close + 1;
    }
}

// ---------------------------------------------------------------------------
// Quotes and backslashes. Neighbours are always those in `in`; a character
// of two bytes is copied whole and is no backslash, whatever its trail byte.

size_t unquoteEnvironValue(const char *in, char *out, const CodePage &page)
{
    size_t n = strlen(in);
    size_t w = 0;
    char quote = '\0';
    char previous = '\0'; // the character before the current one, when of one byte
    for (size_t i = 0; i < n; i++) {
        char c = in[i];
        if (characterLength(page, in + i) == 2) {
            out[w++] = c;
            out[w++] = in[++i];
            previous = '\0';
            continue;
        }
        if (quote) {
            if (c == quote) {
                if (previous == '\\')
                    out[w++] = c;
                else
                    quote = '\0';
            } else if (!(c == '\\' && in[i + 1] == quote)) {
                out[w++] = c;
            }
        } else if (c == '"' || c == '\'') {
            if (previous == '\\')
                out[w++] = c;
            else if (i + 1 < n)
                quote = c; // a final quote is only dropped
        } else if (c == '\\') {
            if (in[i + 1] == '\n')
                i++; // drop both
            else if (in[i + 1] == '\\')
                out[w++] = '\\'; // and the second one is the next current
        } else {
            out[w++] = c;
        }
        previous = in[i];
    }
    out[w] = '\0';
    return w;
}

// ---------------------------------------------------------------------------
// The report of invalid lines. Every threshold keeps room for the closing
// text, so the report never passes reportLimit characters.

static const char reportIndent[] = "\n      ";
static const char reportTruncated[] = "[... truncated]";
static const char *const reportFaults[] = {
    "", " (too long)", " (bytes not valid in the code page)",
    " (a carriage return inside the line)",
    " (refers to a variable that cannot be read exactly)", " (a Ctrl-Z inside the line)"};
static const char reportClosing[] = "\n   They were ignored\n";

static void appendReport(EnvironReport *report, const char *text, size_t n)
{
    if (n > reportLimit - report->length)
        n = reportLimit - report->length;
    memcpy(report->text + report->length, text, n);
    report->length += n;
    report->text[report->length] = '\0';
}

void startEnvironReport(EnvironReport *report)
{
    report->text[0] = '\0';
    report->length = 0;
    report->invalid = 0;
}

void listEnvironLine(EnvironReport *report, const char *path, const char *line,
                     EnvironLineFault fault)
{
    if (!report->invalid) {
        report->invalid = 1;
        snprintf(report->text, sizeof report->text, "\n   File %s %s", path ? path : "",
                 failureRow(FAILURE_SITE_FILE_INVALID).text);
        report->length = strlen(report->text);
    }
    size_t n = strlen(line);
    int listed = 0;
    if (report->length + n + 29 <= reportLimit) {
        appendReport(report, reportIndent, sizeof reportIndent - 1);
        appendReport(report, line, n);
        listed = 1;
    } else if (report->length + 89 <= reportLimit) {
        appendReport(report, reportIndent, sizeof reportIndent - 1);
        size_t head = ENVIRON_REPORT_HEAD;
        appendReport(report, line, n < head ? n : head);
        appendReport(report, reportTruncated, sizeof reportTruncated - 1);
        listed = 1;
    }
    const char *words = reportFaults[fault];
    size_t wordsLength = strlen(words);
    if (listed && wordsLength > 0 && report->length + wordsLength + 22 <= reportLimit)
        appendReport(report, words, wordsLength);
}

void addEnvironInvalidLine(EnvironReport *report, const char *path, const char *line,
                           int overLong)
{
    listEnvironLine(report, path, line, overLong ? ENVIRON_FAULT_TOO_LONG : ENVIRON_FAULT_NONE);
}

size_t showEnvironLine(const char *line, int highBytes, char *out, size_t size)
{
    size_t length = 0;
    for (const unsigned char *p = (const unsigned char *)line; *p; p++) {
        char piece[4];
        size_t n = 0;
        if (*p == '\r') {
            piece[n++] = '\\';
            piece[n++] = 'r';
        } else if ((highBytes && *p >= 0x80) || *p == ctrlZ) {
            piece[n++] = '\\';
            piece[n++] = 'x';
            piece[n++] = hexDigit(*p >> 4);
            piece[n++] = hexDigit(*p);
        } else {
            piece[n++] = (char)*p;
        }
        putBounded(out, size, &length, piece, n);
    }
    endBounded(out, size, length);
    return length;
}

void finishEnvironReport(EnvironReport *report)
{
    if (report->length + 22 <= reportLimit)
        appendReport(report, reportClosing, sizeof reportClosing - 1);
}

// ---------------------------------------------------------------------------
// Lines

void reportEnvironProblem(const EnvironHost *host, const char *name, size_t nameLength)
{
    char problem[ENVIRON_PROBLEM_SIZE];
    snprintf(problem, sizeof problem, "%s'%.*s' in Zylenviron",
             failureRow(FAILURE_SITE_VARIABLE_NOT_SET).text, (int)nameLength, name);
    host->writeLine(host->context, problem);
}

int applyEnvironAssignment(const char *text, const EnvironHost *host)
{
    const char *name;
    size_t nameLength;
    const char *value;
    if (!splitEnvironAssignment(text, &name, &nameLength, &value))
        return ENVIRON_OK;
    long length = expandEnvironValue(value, host, expansionBuffer);
    if (length == ENVIRON_NO_MEMORY || length == ENVIRON_UNREADABLE)
        return (int)length;
    // Too long an expansion falls back to the value as written.
    const char *expanded = length == ENVIRON_TOO_LONG ? value : expansionBuffer;
    if (nameLength == 0 || *expanded == '\0')
        return ENVIRON_OK;
    char *assignment = (char *)malloc(nameLength + strlen(expanded) + 2);
    if (!assignment)
        return ENVIRON_NO_MEMORY;
    memcpy(assignment, name, nameLength);
    assignment[nameLength] = '\0';
    int nameFits = environmentNameFits(assignment, hostCodePage(host));
    assignment[nameLength] = '=';
    unquoteEnvironValue(expanded, assignment + nameLength + 1, hostCodePage(host));
    // A name or value the child would get garbled is not set at all.
    if (!nameFits || !environmentValueFits(assignment + nameLength + 1, hostCodePage(host))) {
        free(assignment);
        return ENVIRON_VALUE_TOO_LONG;
    }
    if (host->assign(host->context, assignment) != 0)
        reportEnvironProblem(host, name, nameLength);
    return ENVIRON_OK;
}

// One read into the line buffer; 0 at the end of the input. `complete`
// tells whether the read ends its line. Only a read of the buffer's full
// 99,999 characters puts its terminator in the last byte, where no byte of
// the file can land: a non-NUL sentinel there tells a full read from a
// short one whatever the file holds, NUL bytes included.
static int readChunk(const EnvironHost *host, int *complete)
{
    char *sentinel = &lineBuffer[ENVIRON_LINE_BUFFER_SIZE - 1];
    *sentinel = '*';
    if (!host->readLine(host->context, lineBuffer, ENVIRON_LINE_BUFFER_SIZE))
        return 0;
    int full = *sentinel == '\0';
    *complete = !full || sentinel[-1] == '\n' || host->atEnd(host->context);
    return 1;
}

static int isValidText(const EnvironHost *host, const char *text)
{
    size_t length = strlen(text);
    return host->validText ? host->validText(host->context, text, length) : isUtf8(text, length);
}

// Lists a line that had no effect, shown so that it reads as it is.
static void listShown(EnvironReport *report, const char *path, const char *text, int highBytes,
                      EnvironLineFault fault)
{
    // More than the report can hold is never listed whole.
    static char shown[ENVIRON_REPORT_SIZE + 1];
    showEnvironLine(text, highBytes, shown, sizeof shown);
    listEnvironLine(report, path, shown, fault);
}

static const char byteOrderMark[] = "\xEF\xBB\xBF";

// The first Ctrl-Z of a line that ends the input: nothing but end bytes
// (Ctrl-Z, CR, LF) after it, in the line and in the rest of the input. No
// double-byte code page has a trail byte below 0x40, so each of these bytes
// is that character in every code page.
static int endsInput(const EnvironHost *host, const char *ctrlZAt)
{
    if (ctrlZAt[strspn(ctrlZAt, "\x1A\r\n")] != '\0')
        return 0;
    return host->restIsEnd ? host->restIsEnd(host->context) : host->atEnd(host->context);
}

int readEnvironLines(const EnvironHost *host, const char *path, EnvironReport *report)
{
    startEnvironReport(report);
    int complete = 1;
    int first = 1;
    while (readChunk(host, &complete)) {
        int overLong = !complete;
        char *line = lineBuffer;
        if (first && strncmp(line, byteOrderMark, sizeof byteOrderMark - 1) == 0)
            line += sizeof byteOrderMark - 1;
        first = 0;
        // A Ctrl-Z that ends the file ends its line; any other is kept in
        // the line, which then has no effect.
        char *ctrlZAt = overLong ? NULL : strchr(line, ctrlZ);
        int lastLine = ctrlZAt && endsInput(host, ctrlZAt);
        if (lastLine) {
            *ctrlZAt = '\0';
            ctrlZAt = NULL;
        }
        char *text = trimEnvironLine(line);
        EnvironLineKind kind = classifyEnvironLine(text, overLong);
        int carriageReturn = strchr(text, '\r') != NULL;
        // A comment is skipped whatever its bytes, unless it holds a carriage
        // return (it may be the first of many lines, with CR line ends) or a
        // Ctrl-Z (which once ended the file there).
        if (kind == ENVIRON_LINE_SKIP && !carriageReturn && !ctrlZAt) {
        } else if (overLong) {
            listShown(report, path, text, 0, ENVIRON_FAULT_TOO_LONG);
        } else if (ctrlZAt) {
            listShown(report, path, text, !isValidText(host, text), ENVIRON_FAULT_CTRL_Z);
        } else if (carriageReturn) {
            listShown(report, path, text, !isValidText(host, text),
                      ENVIRON_FAULT_CARRIAGE_RETURN);
        } else if (!isValidText(host, text)) {
            listShown(report, path, text, 1, ENVIRON_FAULT_NOT_TEXT);
        } else if (kind == ENVIRON_LINE_INVALID) {
            addEnvironInvalidLine(report, path, text, 0);
        } else if (kind == ENVIRON_LINE_ASSIGNMENT) {
            int status = applyEnvironAssignment(text, host);
            if (status == ENVIRON_NO_MEMORY)
                return ENVIRON_NO_MEMORY;
            // Listed as an over-long line is: the line had no effect.
            if (status == ENVIRON_VALUE_TOO_LONG)
                addEnvironInvalidLine(report, path, text, 1);
            else if (status == ENVIRON_UNREADABLE)
                listEnvironLine(report, path, text, ENVIRON_FAULT_UNREADABLE);
        }
        // The rest of an over-long line is discarded, blank or comment
        // included: it is never read as lines of its own.
        if (overLong)
            while (readChunk(host, &complete) && !complete) {
            }
        if (lastLine)
            break;
    }
    if (report->invalid)
        finishEnvironReport(report);
    return ENVIRON_OK;
}
