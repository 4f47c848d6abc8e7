// Setting variables: every variable the front ends set or remove for their
// children goes through here, narrow or, for the exact PATH, wide. A value
// is handed to the runtime only when it can reach a child intact; the
// runtime may keep the text as the variable's storage, so what it accepted
// is never freed. With ZYL_TRACE on, each accepted assignment is recorded
// as it is made, for the trace to show (variablesSet).
#ifndef ZYL_SUPPORT_VARIABLE_SETTING_H
#define ZYL_SUPPORT_VARIABLE_SETTING_H

#include <wchar.h>

#include "environment_value.h"
#include "variable_record.h"

// What setVariable returns when it had no storage for the assignment's
// text; nothing was written or set.
enum { VARIABLE_NO_STORAGE = -3 };

// Hands "NAME=value" (an empty value removes NAME) to the runtime. A value
// too long to reach a child intact is named in a line on stderr and not
// set: ENVIRONMENT_VALUE_TOO_LONG. Else the runtime's result, 0 on success.
int putAssignment(const char *assignment);

// "NAME=value" made from `name` and `value` (backslashes turned into
// slashes when `toSlashes`), then as putAssignment; the text is freed when
// it was not set for being too long. VARIABLE_NO_STORAGE when it could not
// be made.
int setVariable(const char *name, const char *value, int toSlashes);

// As setVariable, but ends the program with the fatal error when there is
// no storage.
int setEnvVar(const char *name, const char *value, int toSlashes);

// The wide form, for a value that must keep its exact text: "NAME=value"
// to the runtime's wide interface. A value too long to reach a child
// intact is not set and nothing is written (the caller says what it
// means): ENVIRONMENT_VALUE_TOO_LONG. Else the runtime's result.
int putWideAssignment(const wchar_t *assignment);

#endif
