#include "trace_text.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "bounded_text.h"
#include "utf8_sequence.h"

// A text that grows as it is written; `failed` once storage ran out. The
// one text of the programs built this way rather than measured first: the
// trace is made of many escaped pieces over the record and the road, and
// only when asked for, so one walk that grows beats a measuring walk and a
// writing one kept in step.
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

static size_t readUtf8(const char *text, size_t length, unsigned long *c)
{
    int n = utf8SequenceLength(text);
    if (n <= 0 || (size_t)n > length)
        return 0;
    *c = codePoint((const unsigned char *)text, n);
    return (size_t)n;
}

static size_t writeUtf8(unsigned long c, char *bytes)
{
    if (c < 0x80) {
        bytes[0] = (char)c;
        return 1;
    }
    if (c < 0x800) {
        bytes[0] = (char)(0xC0 | (c >> 6));
        bytes[1] = (char)(0x80 | (c & 0x3F));
        return 2;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0;
    if (c < 0x10000) {
        bytes[0] = (char)(0xE0 | (c >> 12));
        bytes[1] = (char)(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = (char)(0x80 | (c & 0x3F));
        return 3;
    }
    bytes[0] = (char)(0xF0 | (c >> 18));
    bytes[1] = (char)(0x80 | ((c >> 12) & 0x3F));
    bytes[2] = (char)(0x80 | ((c >> 6) & 0x3F));
    bytes[3] = (char)(0x80 | (c & 0x3F));
    return 4;
}

const TraceCodePage traceUtf8Page = {readUtf8, writeUtf8};

static int within(unsigned long c, unsigned long first, unsigned long last)
{
    return c >= first && c <= last;
}

int traceEscapes(unsigned long c)
{
    // Controls, and the line and paragraph separators.
    if (c < 0x20 || within(c, 0x7F, 0x9F) || within(c, 0x2028, 0x2029))
        return 1;
    // Format characters.
    if (c == 0x00AD || c == 0x061C || c == 0x180E || within(c, 0x200B, 0x200F)
        || within(c, 0x202A, 0x202E) || within(c, 0x2060, 0x2064) || within(c, 0x2066, 0x2069)
        || c == 0xFEFF || within(c, 0xFFF9, 0xFFFB) || c == 0xE0001 || within(c, 0xE0020, 0xE007F))
        return 1;
    // Spaces other than U+0020.
    if (c == 0x00A0 || within(c, 0x2000, 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000)
        return 1;
    // Fillers, which show as nothing.
    if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0)
        return 1;
    return within(c, 0xD800, 0xDFFF);
}

// The escape of one character or unit `c` that is written escaped, in
// `escape` (room for 10); its length.
static size_t escapeOf(unsigned long c, char *escape)
{
    escape[0] = '\\';
    if (c == '\r' || c == '\n' || c == '\t') {
        escape[1] = c == '\r' ? 'r' : c == '\n' ? 'n' : 't';
        return 2;
    }
    if (c < 0x80) {
        escape[1] = 'x';
        escape[2] = hexDigit((unsigned)(c >> 4));
        escape[3] = hexDigit((unsigned)c);
        return 4;
    }
    int digits = c > 0xFFFFF ? 6 : c > 0xFFFF ? 5 : 4;
    size_t length = 1;
    escape[length++] = 'u';
    escape[length++] = '{';
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        escape[length++] = hexDigit((unsigned)(c >> shift));
    escape[length++] = '}';
    return length;
}

static void putEscape(Writer *w, unsigned long c)
{
    char escape[10];
    put(w, escape, escapeOf(c, escape));
}

// Every character that does not read as itself escaped, and every byte that
// begins no character of the code page as \xHH, so that nothing taken from
// outside can end a trace line, start one of its own or show as other text.
static void putEscaped(Writer *w, const char *text, size_t length, const TraceCodePage *page)
{
    const unsigned char *bytes = (const unsigned char *)text;
    size_t plain = 0;
    for (size_t i = 0; i < length;) {
        unsigned long c = 0;
        size_t n = bytes[i] < 0x80 ? 1 : page->read(text + i, length - i, &c);
        if (bytes[i] < 0x80)
            c = bytes[i];
        if (n > 0 && !traceEscapes(c)) {
            i += n;
            continue;
        }
        put(w, text + plain, i - plain);
        if (n > 0) {
            putEscape(w, c);
        } else {
            char escape[4] = {'\\', 'x', hexDigit(bytes[i] >> 4), hexDigit(bytes[i])};
            put(w, escape, sizeof escape);
        }
        i += n > 0 ? n : 1;
        plain = i;
    }
    put(w, text + plain, length - plain);
}

// The wide text `units` (UTF-16) in the code page's bytes, escaped as the
// narrow text is; a lone surrogate, and a character the code page has no
// bytes for, as \u{XXXX}.
static void putEscapedWide(Writer *w, const char16_t *units, const TraceCodePage *page)
{
    for (size_t i = 0; units[i];) {
        unsigned long c = units[i++];
        if (within(c, 0xD800, 0xDBFF) && within(units[i], 0xDC00, 0xDFFF))
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i++] - 0xDC00);
        char bytes[8];
        size_t n = traceEscapes(c) ? 0 : page->write(c, bytes);
        if (n > 0)
            put(w, bytes, n);
        else
            putEscape(w, c);
    }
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

static void putLine(Writer *w, const char *prefix, const char *text, const TraceCodePage *page)
{
    putText(w, prefix);
    putEscaped(w, text, strlen(text), page);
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
static void putVariableLines(Writer *w, const VariableRecord *variables,
                             const TraceCodePage *page)
{
    if (variables->failed)
        w->failed = 1;
    for (size_t i = 0; i < variables->count; i++) {
        const VariableChange *change = &variables->changes[i];
        if (!changeIsVisible(change))
            continue;
        if (change->value && change->wide) {
            putText(w, "trace: set ");
            putEscaped(w, change->name, strlen(change->name), page);
            put(w, "=", 1);
            putEscapedWide(w, change->wide, page);
            put(w, "\n", 1);
        } else if (change->value) {
            putText(w, "trace: set ");
            putEscaped(w, change->name, strlen(change->name), page);
            putLine(w, "=", change->value, page);
        } else
            putLine(w, "trace: unset ", change->name, page);
    }
}

char *formatTrace(const VariableRecord *variables, const Road *road, const char *commandLine,
                  const TraceCodePage *page, size_t *length)
{
    Writer w = {NULL, 0, 0, 0};
    putVariableLines(&w, variables, page);
    putLine(&w, "trace: file ", road->file ? road->file : "(none)", page);
    putText(&w, "trace: road ");
    if (road->kind == ROAD_REFUSED && road->reason)
        putLine(&w, roadText(road), road->reason, page);
    else if (road->kind == ROAD_NOT_FOUND && road->unnamed) {
        putText(&w, roadText(road));
        putLine(&w, ": ", road->unnamed, page);
    } else
        putLine(&w, roadText(road), "", page);
    putLine(&w, "trace: line ", commandLine, page);
    return finished(&w, length);
}

char *formatLibraryRunTrace(const VariableRecord *variables, int count, char *const *vector,
                            const TraceCodePage *page, size_t *length)
{
    Writer w = {NULL, 0, 0, 0};
    putVariableLines(&w, variables, page);
    putText(&w, "trace: library run\n");
    for (int i = 0; i < count; i++)
        putLine(&w, "trace: argument ", vector[i], page);
    return finished(&w, length);
}

char *formatTraceLine(const char *prefix, const char *text, const TraceCodePage *page,
                      size_t *length)
{
    Writer w = {NULL, 0, 0, 0};
    putLine(&w, prefix, text, page);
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
