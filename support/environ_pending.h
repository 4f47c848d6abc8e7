// Assignments of one environment file held until its end, so each variable
// is handed to the runtime once however often the file assigns it. Under
// some runtimes every _putenv walks the whole environment: one call per line
// would make a long file cost its length times the environment's size.
// Platform-free.
#ifndef ZYL_SUPPORT_ENVIRON_PENDING_H
#define ZYL_SUPPORT_ENVIRON_PENDING_H

#include <stddef.h>

#include "environ_parse.h"

struct EnvironPendingEntry {
    char *text;        // "NAME=value", as the reader made it
    size_t nameLength;
};

struct EnvironPending {
    const EnvironHost *outer;   // the real environment
    EnvironHost host;           // what the reader is given
    EnvironPendingEntry *entries; // in the order of first assignment
    size_t count, capacity;
    size_t *slots;              // hash of the name (case folded) -> entry + 1
    size_t slotCount;           // a power of two, at least twice count
    int direct;                 // storage ran out: assign straight through
};

// Prepares `pending->host`: reads and messages go to `outer`; assignments
// are held; lookups see the held ones first, as getenv would see them had
// they been made.
void startEnvironPending(EnvironPending *pending, const EnvironHost *outer);

// Hands every held variable to the outer host once, in the order of first
// assignment, reporting a refused one as the reader does, and releases the
// table.
void flushEnvironPending(EnvironPending *pending);

#endif
