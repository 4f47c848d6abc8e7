// What a program set for its children, one entry a variable, in the order
// the variables were first set: the record ZYL_TRACE prints from. It is
// kept as the assignments are made, so nothing has to be recovered from
// the environment afterwards. Platform-free.
#ifndef ZYL_SUPPORT_VARIABLE_RECORD_H
#define ZYL_SUPPORT_VARIABLE_RECORD_H

#include <stddef.h>

// One variable: its name as it was last spelt, its value now (null once
// removed) and what it held before the program first set it (null when it
// was unset). When it was last set in the wide form, `wide` is that value
// exactly (UTF-16), which the narrow `value` may not be; null otherwise.
struct VariableChange {
    char *name;
    char *value;
    char *before;
    char16_t *wide;
};

// `failed` once storage ran out: the record no longer tells everything.
struct VariableRecord {
    VariableChange *changes;
    size_t count;
    size_t capacity;
    int failed;
};

// The name of "NAME=value" is what stands before the first '=' after the
// first character (the platform's hidden names begin with one); its length.
size_t assignmentNameLength(const char *assignment);

// Whether the record holds the variable "NAME=value" names.
int recordHoldsName(const VariableRecord *record, const char *assignment);

// Notes one assignment the runtime accepted, "NAME=value" (an empty value
// removes NAME, as the runtime reads it). Names are one variable without
// regard to ASCII case: a variable set again keeps its place and takes the
// new value and spelling. `before` is what the variable held just before
// this assignment (null: unset); it counts only the first time the name is
// set. The texts are copied.
void recordAssignment(VariableRecord *record, const char *assignment, const char *before);

// As recordAssignment, for an assignment made in the wide form: `narrow` is
// it as the narrow environment shows it, `wideValue` the value exactly as
// the child gets it.
void recordWideAssignment(VariableRecord *record, const char *narrow, const char16_t *wideValue,
                          const char *before);

// Whether the variable ends otherwise than it began: one that ends with
// the value it had, or unset as it was, has nothing to show.
int changeIsVisible(const VariableChange *change);

// This program's record: what the setter (variable_setting.h) noted while
// the trace was on, empty otherwise. Kept apart from the setter, so that a
// program that traces but sets nothing does not carry it.
VariableRecord *variablesSet(void);

#endif
