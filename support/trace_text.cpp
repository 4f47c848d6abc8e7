#include "trace_text.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

struct Writer {
    char *out;
    size_t size;
    size_t length;
};

static void put(Writer *w, const char *text, size_t length)
{
    if (w->length < w->size) {
        size_t room = w->size - w->length - 1;
        memcpy(w->out + w->length, text, length < room ? length : room);
        w->out[w->length + (length < room ? length : room)] = '\0';
    }
    w->length += length;
}

static void puts2(Writer *w, const char *a, const char *b)
{
    put(w, a, strlen(a));
    put(w, b, strlen(b));
    put(w, "\n", 1);
}

static size_t nameLength(const char *entry)
{
    const char *equals = strchr(entry + 1, '=');
    return equals ? (size_t)(equals - entry) : strlen(entry);
}

// The entry of `block` with the name of `entry`, or null.
static const char *findEntry(const char *block, const char *entry)
{
    size_t length = nameLength(entry);
    for (const char *e = block; *e; e += strlen(e) + 1)
        if (nameLength(e) == length && strncasecmp(e, entry, length) == 0)
            return e;
    return NULL;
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

size_t formatTrace(char *out, size_t size, const char *before, const char *after,
                   const Road *road, const char *commandLine)
{
    Writer w = {out, size, 0};
    if (size > 0)
        out[0] = '\0';
    for (const char *e = after; *e; e += strlen(e) + 1) {
        if (*e == '=')
            continue;
        const char *was = findEntry(before, e);
        size_t name = nameLength(e);
        if (!was || strcmp(was + name, e + name) != 0)
            puts2(&w, "trace: set ", e);
    }
    for (const char *e = before; *e; e += strlen(e) + 1) {
        if (*e == '=' || findEntry(after, e))
            continue;
        put(&w, "trace: unset ", strlen("trace: unset "));
        put(&w, e, nameLength(e));
        put(&w, "\n", 1);
    }
    puts2(&w, "trace: file ", road->file ? road->file : "(none)");
    put(&w, "trace: road ", strlen("trace: road "));
    puts2(&w, roadText(road), road->kind == ROAD_REFUSED && road->reason ? road->reason : "");
    puts2(&w, "trace: line ", commandLine);
    return w.length;
}
