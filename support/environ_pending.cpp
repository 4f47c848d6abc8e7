#include "environ_pending.h"

#include <ctype.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

// Variable names are compared without regard to (ASCII) case, as the
// runtime compares them.
static size_t hashName(const char *name, size_t length)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < length; i++) {
        hash ^= (unsigned char)tolower((unsigned char)name[i]);
        hash *= 1099511628211ull;
    }
    return (size_t)hash;
}

static int sameName(const EnvironPendingEntry *entry, const char *name, size_t length)
{
    return entry->nameLength == length && strncasecmp(entry->text, name, length) == 0;
}

// The slot holding `name`, or the empty slot where it would go.
static size_t *slotFor(const EnvironPending *pending, const char *name, size_t length)
{
    size_t mask = pending->slotCount - 1;
    for (size_t i = hashName(name, length) & mask;; i = (i + 1) & mask) {
        size_t *slot = &pending->slots[i];
        if (*slot == 0 || sameName(&pending->entries[*slot - 1], name, length))
            return slot;
    }
}

static int grow(EnvironPending *pending)
{
    if (pending->count < pending->capacity)
        return 1;
    size_t capacity = pending->capacity ? 2 * pending->capacity : 64;
    EnvironPendingEntry *entries = (EnvironPendingEntry *)realloc(
        pending->entries, capacity * sizeof *entries);
    if (!entries)
        return 0;
    pending->entries = entries;
    size_t slotCount = 2 * capacity;
    size_t *slots = (size_t *)calloc(slotCount, sizeof *slots);
    if (!slots)
        return 0;
    free(pending->slots);
    pending->slots = slots;
    pending->slotCount = slotCount;
    pending->capacity = capacity;
    for (size_t i = 0; i < pending->count; i++) {
        const EnvironPendingEntry *entry = &pending->entries[i];
        *slotFor(pending, entry->text, entry->nameLength) = i + 1;
    }
    return 1;
}

static void handOver(EnvironPending *pending, char *text, size_t nameLength)
{
    // The text is the outer host's once handed over: keep the name for the
    // message (which holds at most this much of it anyway).
    char name[ENVIRON_PROBLEM_SIZE];
    size_t kept = nameLength < sizeof name - 1 ? nameLength : sizeof name - 1;
    memcpy(name, text, kept);
    name[kept] = '\0';
    const EnvironHost *outer = pending->outer;
    if (outer->assign(outer->context, text) != 0)
        reportEnvironProblem(outer, name);
}

static void releaseTable(EnvironPending *pending)
{
    free(pending->entries);
    free(pending->slots);
    pending->entries = NULL;
    pending->slots = NULL;
    pending->count = pending->capacity = pending->slotCount = 0;
}

void flushEnvironPending(EnvironPending *pending)
{
    for (size_t i = 0; i < pending->count; i++)
        handOver(pending, pending->entries[i].text, pending->entries[i].nameLength);
    releaseTable(pending);
}

static int holdAssignment(void *context, char *text)
{
    EnvironPending *pending = (EnvironPending *)context;
    size_t nameLength = (size_t)(strchr(text, '=') - text);
    if (!pending->direct && !grow(pending)) {
        // Out of storage for the table: what is held goes first, in order,
        // and the rest of the file is assigned as it comes.
        flushEnvironPending(pending);
        pending->direct = 1;
    }
    if (pending->direct) {
        handOver(pending, text, nameLength);
        return 0;
    }
    size_t *slot = slotFor(pending, text, nameLength);
    if (*slot != 0) {
        EnvironPendingEntry *entry = &pending->entries[*slot - 1];
        free(entry->text); // never handed over: the newer text replaces it
        entry->text = text;
        entry->nameLength = nameLength;
        return 0;
    }
    pending->entries[pending->count] = EnvironPendingEntry{text, nameLength};
    *slot = ++pending->count;
    return 0;
}

static const char *lookUpHeldFirst(void *context, const char *name)
{
    EnvironPending *pending = (EnvironPending *)context;
    if (pending->count > 0) {
        size_t *slot = slotFor(pending, name, strlen(name));
        if (*slot != 0) {
            const EnvironPendingEntry *entry = &pending->entries[*slot - 1];
            const char *value = entry->text + entry->nameLength + 1;
            // "NAME=" removes the variable.
            return *value ? value : NULL;
        }
    }
    return pending->outer->lookup(pending->outer->context, name);
}

static char *readThrough(void *context, char *buffer, int size)
{
    const EnvironHost *outer = ((EnvironPending *)context)->outer;
    return outer->readLine(outer->context, buffer, size);
}

static int atEndThrough(void *context)
{
    const EnvironHost *outer = ((EnvironPending *)context)->outer;
    return outer->atEnd(outer->context);
}

static void writeThrough(void *context, const char *text)
{
    const EnvironHost *outer = ((EnvironPending *)context)->outer;
    outer->writeLine(outer->context, text);
}

void startEnvironPending(EnvironPending *pending, const EnvironHost *outer)
{
    memset(pending, 0, sizeof *pending);
    pending->outer = outer;
    pending->host = EnvironHost{pending, readThrough, atEndThrough, lookUpHeldFirst,
                                holdAssignment, writeThrough};
}
