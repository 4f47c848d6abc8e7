#include "trace_text.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "bounded_text.h"
#include "utf16_units.h"

// A text that grows as it is written; `failed` once storage ran out.
struct Writer {
    char *text;
    size_t length;
    size_t capacity;
    int failed;
};

static void put(Writer *w, const char *text, size_t length)
{
    if (w->failed)
        return;
    if (w->length + length + 1 > w->capacity) {
        size_t capacity = w->capacity ? w->capacity : 256;
        while (w->length + length + 1 > capacity)
            capacity *= 2;
        char *grown = (char *)realloc(w->text, capacity);
        if (!grown) {
            w->failed = 1;
            return;
        }
        w->text = grown;
        w->capacity = capacity;
    }
    memcpy(w->text + w->length, text, length);
    w->length += length;
    w->text[w->length] = '\0';
}

static void putText(Writer *w, const char *text)
{
    put(w, text, strlen(text));
}

// The code point of the well-formed UTF-8 sequence of `n` bytes at `p`.
static unsigned long codePoint(const unsigned char *p, int n)
{
    if (n == 1)
        return p[0];
    unsigned long value = p[0] & (0x7F >> n);
    for (int i = 1; i < n; i++)
        value = (value << 6) | (p[i] & 0x3F);
    return value;
}

// Characters that do not read as themselves on a line: the C0 and C1
// controls and DEL, the line and paragraph separators, and the formatting
// characters that reorder what follows them (the Arabic letter mark, the
// left-to-right and right-to-left marks, embeddings, overrides, isolates).
static int displaysOtherwise(unsigned long c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The escape of one character that displays otherwise (`c`, from a valid
// sequence) or of one byte that begins no valid sequence (`valid` 0), in
// `escape`; its length.
static size_t escapeOf(unsigned long c, int valid, char *escape)
{
    escape[0] = '\\';
    if (valid && c == '\r') {
        escape[1] = 'r';
        return 2;
    }
    if (valid && c == '\n') {
        escape[1] = 'n';
        return 2;
    }
    if (valid && c == '\t') {
        escape[1] = 't';
        return 2;
    }
    if (!valid || c < 0x80) {
        escape[1] = 'x';
        escape[2] = hexDigit((unsigned)(c >> 4));
        escape[3] = hexDigit((unsigned)c);
        return 4;
    }
    size_t length = 1;
    escape[length++] = 'u';
    escape[length++] = '{';
    for (int shift = 12; shift >= 0; shift -= 4)
        escape[length++] = hexDigit((unsigned)(c >> shift));
    escape[length++] = '}';
    return length;
}

// Every character that does not read as itself escaped, and every byte of
// an invalid sequence, so that nothing taken from outside can end a trace
// line, start one of its own or show as other text.
static void putEscaped(Writer *w, const char *text, size_t length)
{
    const unsigned char *bytes = (const unsigned char *)text;
    size_t plain = 0;
    for (size_t i = 0; i < length;) {
        int n = utf8SequenceLength(text + i);
        if (n > 0 && i + (size_t)n > length)
            n = 0;
        unsigned long c = n > 0 ? codePoint(bytes + i, n) : bytes[i];
        if (n > 0 && !displaysOtherwise(c)) {
            i += (size_t)n;
            continue;
        }
        put(w, text + plain, i - plain);
        char escape[10];
        put(w, escape, escapeOf(c, n > 0, escape));
        i += n > 0 ? (size_t)n : 1;
        plain = i;
    }
    put(w, text + plain, length - plain);
}

// The text written, and its length in *length; null, with nothing kept,
// when storage ran out on the way.
static char *finished(Writer *w, size_t *length)
{
    if (w->failed) {
        free(w->text);
        return NULL;
    }
    *length = w->length;
    return w->text;
}

static void putLine(Writer *w, const char *prefix, const char *text)
{
    putText(w, prefix);
    putEscaped(w, text, strlen(text));
    put(w, "\n", 1);
}

static const char *roadText(const Road *road)
{
    switch (road->kind) {
    case ROAD_DIRECT:
        return "started directly";
    case ROAD_PROCESSOR:
        return "through the command processor";
    case ROAD_BUILTIN:
        return "through the command processor, as one of its own commands";
    case ROAD_REFUSED:
        return "refused: ";
    case ROAD_NOT_FOUND:
        return "refused: no such program";
    case ROAD_TOO_LONG:
        return "refused: command line too long";
    }
    return "";
}

// One line for each variable that ends otherwise than it began, in the
// order the variables were first set.
static void putVariableLines(Writer *w, const VariableRecord *variables)
{
    if (variables->failed)
        w->failed = 1;
    for (size_t i = 0; i < variables->count; i++) {
        const VariableChange *change = &variables->changes[i];
        if (!changeIsVisible(change))
            continue;
        if (change->value) {
            putText(w, "trace: set ");
            putEscaped(w, change->name, strlen(change->name));
            putLine(w, "=", change->value);
        } else
            putLine(w, "trace: unset ", change->name);
    }
}

char *formatTrace(const VariableRecord *variables, const Road *road, const char *commandLine,
                  size_t *length)
{
    Writer w = {NULL, 0, 0, 0};
    putVariableLines(&w, variables);
    putLine(&w, "trace: file ", road->file ? road->file : "(none)");
    putText(&w, "trace: road ");
    if (road->kind == ROAD_REFUSED && road->reason)
        putLine(&w, roadText(road), road->reason);
    else if (road->kind == ROAD_NOT_FOUND && road->unnamed) {
        putText(&w, roadText(road));
        putLine(&w, ": ", road->unnamed);
    } else
        putLine(&w, roadText(road), "");
    putLine(&w, "trace: line ", commandLine);
    return finished(&w, length);
}

char *formatTraceLine(const char *prefix, const char *text, size_t *length)
{
    Writer w = {NULL, 0, 0, 0};
    putLine(&w, prefix, text);
    return finished(&w, length);
}

TraceMode traceModeOf(const char *value)
{
    if (!value || !*value)
        return TRACE_OFF;
    const char *start = value;
    const char *end = value + strlen(value);
    while (start < end && strchr(" \t\"", *start))
        start++;
    while (end > start && strchr(" \t\"", end[-1]))
        end--;
    return end - start == 3 && strncasecmp(start, "dry", 3) == 0 ? TRACE_DRY : TRACE_ON;
}
