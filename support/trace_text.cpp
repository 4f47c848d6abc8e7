#include "trace_text.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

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

// Control characters escaped, so that nothing taken from outside can end a
// trace line or start one of its own.
static void putEscaped(Writer *w, const char *text, size_t length)
{
    static const char hex[] = "0123456789ABCDEF";
    size_t plain = 0;
    for (size_t i = 0; i < length; i++) {
        unsigned char c = (unsigned char)text[i];
        if (c >= 0x20 && c != 0x7F)
            continue;
        put(w, text + plain, i - plain);
        plain = i + 1;
        char escape[4] = {'\\', 0, 0, 0};
        size_t escapeLength = 2;
        if (c == '\r')
            escape[1] = 'r';
        else if (c == '\n')
            escape[1] = 'n';
        else if (c == '\t')
            escape[1] = 't';
        else {
            escape[1] = 'x';
            escape[2] = hex[c >> 4];
            escape[3] = hex[c & 15];
            escapeLength = 4;
        }
        put(w, escape, escapeLength);
    }
    put(w, text + plain, length - plain);
}

static void putLine(Writer *w, const char *prefix, const char *text)
{
    putText(w, prefix);
    putEscaped(w, text, strlen(text));
    put(w, "\n", 1);
}

static size_t nameLength(const char *entry)
{
    const char *equals = strchr(entry + 1, '=');
    return equals ? (size_t)(equals - entry) : strlen(entry);
}

// One variable of a block: where it stands, its name's length, its place
// among the block's variables.
struct Entry {
    const char *text;
    size_t name;
    size_t index;
};

static int compareNames(const Entry *a, const Entry *b)
{
    size_t shorter = a->name < b->name ? a->name : b->name;
    int order = strncasecmp(a->text, b->text, shorter);
    if (order != 0)
        return order;
    return a->name < b->name ? -1 : a->name > b->name ? 1 : 0;
}

// By name, then by place: the first of a block's entries of one name
// stands first.
static int compareEntries(const void *left, const void *right)
{
    const Entry *a = (const Entry *)left;
    const Entry *b = (const Entry *)right;
    int order = compareNames(a, b);
    if (order != 0)
        return order;
    return a->index < b->index ? -1 : a->index > b->index ? 1 : 0;
}

static size_t countEntries(const char *block)
{
    size_t count = 0;
    for (const char *e = block; *e; e += strlen(e) + 1)
        if (*e != '=')
            count++;
    return count;
}

// The block's variables sorted by name, or null (with a count of 0 no
// storage is needed and null is not a failure).
static Entry *sortedEntries(const char *block, size_t count)
{
    if (count == 0)
        return NULL;
    Entry *entries = (Entry *)malloc(count * sizeof *entries);
    if (!entries)
        return NULL;
    size_t i = 0;
    for (const char *e = block; *e; e += strlen(e) + 1)
        if (*e != '=') {
            entries[i].text = e;
            entries[i].name = nameLength(e);
            entries[i].index = i;
            i++;
        }
    qsort(entries, count, sizeof *entries, compareEntries);
    return entries;
}

// Marks each variable of `after` that is new or changed (setLines) and each
// of `before` that is gone (unsetLines), by their places in their blocks:
// one pass over both sorted lists.
static void markChanges(const Entry *before, size_t beforeCount, const Entry *after,
                        size_t afterCount, char *setLines, char *unsetLines)
{
    size_t b = 0;
    size_t a = 0;
    while (b < beforeCount || a < afterCount) {
        int order = b == beforeCount ? 1 : a == afterCount ? -1 : compareNames(&before[b], &after[a]);
        if (order < 0) {
            unsetLines[before[b++].index] = 1;
            continue;
        }
        if (order > 0) {
            setLines[after[a++].index] = 1;
            continue;
        }
        // One name in both: each entry of `after` is compared with the
        // first of `before`; none of `before` is gone.
        const Entry *was = &before[b];
        size_t name = was->name;
        while (a < afterCount && compareNames(was, &after[a]) == 0) {
            if (strcmp(was->text + name, after[a].text + name) != 0)
                setLines[after[a].index] = 1;
            a++;
        }
        while (b < beforeCount && compareNames(was, &before[b]) == 0)
            b++;
    }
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

static void putChanges(Writer *w, const char *before, const char *after)
{
    size_t beforeCount = countEntries(before);
    size_t afterCount = countEntries(after);
    Entry *beforeSorted = sortedEntries(before, beforeCount);
    Entry *afterSorted = sortedEntries(after, afterCount);
    char *marks = (char *)calloc(beforeCount + afterCount + 1, 1);
    if ((beforeCount && !beforeSorted) || (afterCount && !afterSorted) || !marks) {
        w->failed = 1;
    } else {
        char *setLines = marks;
        char *unsetLines = marks + afterCount;
        markChanges(beforeSorted, beforeCount, afterSorted, afterCount, setLines, unsetLines);
        size_t i = 0;
        for (const char *e = after; *e; e += strlen(e) + 1)
            if (*e != '=' && setLines[i++])
                putLine(w, "trace: set ", e);
        i = 0;
        for (const char *e = before; *e; e += strlen(e) + 1)
            if (*e != '=' && unsetLines[i++]) {
                putText(w, "trace: unset ");
                putEscaped(w, e, nameLength(e));
                put(w, "\n", 1);
            }
    }
    free(marks);
    free(afterSorted);
    free(beforeSorted);
}

char *formatTrace(const char *before, const char *after, const Road *road,
                  const char *commandLine, size_t *length)
{
    Writer w = {NULL, 0, 0, 0};
    putChanges(&w, before, after);
    putLine(&w, "trace: file ", road->file ? road->file : "(none)");
    putText(&w, "trace: road ");
    putLine(&w, roadText(road), road->kind == ROAD_REFUSED && road->reason ? road->reason : "");
    putLine(&w, "trace: line ", commandLine);
    if (w.failed) {
        free(w.text);
        return NULL;
    }
    *length = w.length;
    return w.text;
}

char *formatTraceLine(const char *prefix, const char *text, size_t *length)
{
    Writer w = {NULL, 0, 0, 0};
    putLine(&w, prefix, text);
    if (w.failed) {
        free(w.text);
        return NULL;
    }
    *length = w.length;
    return w.text;
}
