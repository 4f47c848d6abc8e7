/*
 * Keeps, for each variable name, the value from before its first recorded change and the last
 * value given, so that the net effect can be told. recordAssignment finds the entry by name or has
 * newChange append one; recordWideAssignment then adds the UTF-16 form. Entries own their strings.
 * Once storage runs out `failed` stays set and later assignments are ignored.
 */
#include "variable_record.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

size_t assignmentNameLength(const char *assignment)
{
    if (!*assignment)
        return 0;
    // The search skips the first character, so a name may itself begin with an equals sign:
    // "=C:=C:\dir" has the name "=C:", length 3.
    const char *equals = strchr(assignment + 1, '=');
    return equals ? (size_t)(equals - assignment) : strlen(assignment);
}

static char *copyOf(const char *text, size_t length)
{
    char *copy = (char *)malloc(length + 1);
    if (copy) {
        memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

// The result points into the array, which newChange may move when it grows.
static VariableChange *changeNamed(const VariableRecord *record, const char *name, size_t length)
{
    for (size_t i = 0; i < record->count; i++) {
        VariableChange *change = &record->changes[i];
        if (strlen(change->name) == length && strncasecmp(change->name, name, length) == 0)
            return change;
    }
    return NULL;
}

static VariableChange *newChange(VariableRecord *record, const char *before)
{
    if (record->count == record->capacity) {
        size_t capacity = record->capacity ? record->capacity * 2 : 16;
        VariableChange *grown =
            (VariableChange *)realloc(record->changes, capacity * sizeof *grown);
        if (!grown)
            return NULL;
        record->changes = grown;
        record->capacity = capacity;
    }
    // Copied before the count goes up, so a failure adds no half-made entry.
    char *kept = before ? copyOf(before, strlen(before)) : NULL;
    if (before && !kept)
        return NULL;
    VariableChange *change = &record->changes[record->count++];
    change->name = NULL;
    change->value = NULL;
    change->before = kept;
    change->wide = NULL;
    return change;
}

int recordHoldsName(const VariableRecord *record, const char *assignment)
{
    return changeNamed(record, assignment, assignmentNameLength(assignment)) != NULL;
}

void recordAssignment(VariableRecord *record, const char *assignment, const char *before)
{
    if (record->failed)
        return;
    size_t length = assignmentNameLength(assignment);
    // A missing equals sign and an empty value both mean removal, kept as a null value.
    const char *value = assignment[length] == '=' ? assignment + length + 1 : "";
    char *name = copyOf(assignment, length);
    char *kept = *value ? copyOf(value, strlen(value)) : NULL;
    VariableChange *change = NULL;
    if (name && (kept || !*value)) {
        // A name already recorded keeps its first `before`; the argument matters only for a new
        // one.
        change = changeNamed(record, assignment, length);
        if (!change)
            change = newChange(record, before);
    }
    if (!change) {
        free(name);
        free(kept);
        record->failed = 1;
        return;
    }
    free(change->name);
    free(change->value);
    free(change->wide);
    change->name = name;
    change->value = kept;
    change->wide = NULL;
}

void recordWideAssignment(VariableRecord *record, const char *narrow, const char16_t *wideValue,
                          const char *before)
{
    recordAssignment(record, narrow, before);
    if (record->failed || !*wideValue)
        return;
    VariableChange *change = changeNamed(record, narrow, assignmentNameLength(narrow));
    size_t units = 0;
    while (wideValue[units])
        units++;
    char16_t *copy = (char16_t *)malloc((units + 1) * sizeof *copy);
    if (!change || !copy) {
        free(copy);
        record->failed = 1;
        return;
    }
    memcpy(copy, wideValue, (units + 1) * sizeof *copy);
    change->wide = copy;
}

int changeIsVisible(const VariableChange *change)
{
    // With a null on either side, the pointers are equal only if both are null: unset before and
    // unset now, nothing to show.
    if (!change->value || !change->before)
        return change->value != change->before;
    return strcmp(change->value, change->before) != 0;
}

// Static storage starts zeroed, which is a valid empty record: the first realloc gets null and
// acts as malloc.
static VariableRecord programRecord;

VariableRecord *variablesSet(void)
{
    return &programRecord;
}
