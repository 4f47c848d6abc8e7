// What a variable's name and value may be for a child to receive them
// intact. Every variable the front ends set for a child passes this check.
// Platform-free.
#ifndef ZYL_SUPPORT_ENVIRONMENT_VALUE_H
#define ZYL_SUPPORT_ENVIRONMENT_VALUE_H

#include <stddef.h>

#include "code_page.h"

enum {
    // The longest value, in UTF-16 units, that reaches a child intact: the
    // runtime accepts longer ones, but the child gets them garbled.
    ENVIRONMENT_VALUE_MAX = 32766,
    // The same for a name, counted alone (the whole entry may be longer):
    // a longer one reaches the child cut, garbled or not at all.
    ENVIRONMENT_NAME_MAX = 32766,
    // What an assignment that was not made for that reason returns.
    ENVIRONMENT_VALUE_TOO_LONG = -2
};

// Whether `value`, in `page`, can be handed to a child intact (see
// utf16_units.h for how it is counted).
int environmentValueFits(const char *value, const CodePage &page = codePageUtf8);

// Whether the name `name`, in `page`, can be handed to a child intact.
int environmentNameFits(const char *name, const CodePage &page = codePageUtf8);

// "Variable '<name>' not set: its value has 32767 characters or more", cut
// to `size` - 1 characters; `name` is its first `nameLength` characters.
// snprintf's contract: the length the whole message takes.
size_t formatValueTooLongMessage(char *buffer, size_t size, const char *name, size_t nameLength);

#endif
