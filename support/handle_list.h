// Which of a child's standard handles go into the list of handles it
// inherits. Platform-free: handles are opaque values here.
#ifndef ZYL_SUPPORT_HANDLE_LIST_H
#define ZYL_SUPPORT_HANDLE_LIST_H

#include <stdint.h>

enum { STANDARD_HANDLE_COUNT = 3 };

// Whether `handle` is a console pseudo-handle of the kind Windows 7 hands
// out (its two low bits set): no kernel handle, so it cannot be listed, and
// the console gives it to the child by itself.
int isConsolePseudoHandle(const void *handle);

// Copies into `list` each of the `count` handles of `given` that is neither
// null nor a console pseudo-handle, each value once (the platform refuses a
// list that holds one twice), in their order. Returns how many it copied.
int collectInheritedHandles(void *const *given, int count, void **list);

#endif
