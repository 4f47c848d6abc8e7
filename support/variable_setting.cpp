#include "variable_setting.h"

#include <windows.h>

#include "code_page_process.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "child_trace.h"
#include "code_page_process.h"
#include "environ_parse.h"
#include "failure_report.h"
#include "fatal_error.h"
#include "statuses.h"

// A copy of what the variable an assignment names holds now (as the
// runtime's getenv reads it), for the record to tell later whether it
// changed; null when it is unset. Sets `failed` when storage ran out.
static char *valueNow(const char *assignment, int *failed)
{
    size_t length = assignmentNameLength(assignment);
    char *name = (char *)malloc(length + 1);
    if (!name) {
        *failed = 1;
        return NULL;
    }
    memcpy(name, assignment, length);
    name[length] = '\0';
    const char *value = getenv(name);
    free(name);
    if (!value)
        return NULL;
    char *copy = strdup(value);
    if (!copy)
        *failed = 1;
    return copy;
}

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the platform's wide text is UTF-16");

// The one place that hands a narrow assignment to the runtime. `narrow` is
// the assignment's narrow text for the record; `wide`, when not null, is
// what the runtime is given instead.
static int handOver(const char *narrow, const wchar_t *wide)
{
    // The record needs the narrow text; without a trace there is none.
    if (!narrow || !traceRequested())
        return wide ? _wputenv(wide) : _putenv(narrow);
    VariableRecord *record = variablesSet();
    // What it held before counts only the first time it is set.
    int failed = 0;
    char *before = recordHoldsName(record, narrow) ? NULL : valueNow(narrow, &failed);
    int status = wide ? _wputenv(wide) : _putenv(narrow);
    if (failed)
        record->failed = 1;
    const wchar_t *equals = wide && *wide ? wcschr(wide + 1, L'=') : NULL;
    if (status == 0 && equals)
        recordWideAssignment(record, narrow, (const char16_t *)(equals + 1), before);
    else if (status == 0)
        recordAssignment(record, narrow, before);
    free(before);
    return status;
}

int putAssignment(const char *assignment)
{
    const char *equals = strchr(assignment, '=');
    if (equals && !environmentValueFits(equals + 1, processCodePage())) {
        char message[ENVIRON_PROBLEM_SIZE];
        formatValueTooLongMessage(message, sizeof message, assignment,
                                  (size_t)(equals - assignment));
        reportFailureLine(FAILURE_VALUE_TOO_LONG, message, 1);
        return ENVIRONMENT_VALUE_TOO_LONG;
    }
    return handOver(assignment, NULL);
}

int setVariable(const char *name, const char *value, int toSlashes)
{
    size_t size = strlen(name) + strlen(value) + 2;
    char *text = (char *)malloc(size);
    if (!text)
        return VARIABLE_NO_STORAGE;
    snprintf(text, size, "%s=%s", name, value);
    if (toSlashes)
        replaceCharacter(processCodePage(), text, '\\', '/');
    int status = putAssignment(text);
    if (status == ENVIRONMENT_VALUE_TOO_LONG)
        free(text);
    return status;
}

int setEnvVar(const char *name, const char *value, int toSlashes)
{
    int status = setVariable(name, value, toSlashes);
    if (status == VARIABLE_NO_STORAGE)
        fatalError(MESSAGE_ALLOCATION);
    return status;
}

int putWideAssignment(const wchar_t *assignment)
{
    const wchar_t *equals = wcschr(assignment, L'=');
    if (equals && wcslen(equals + 1) > ENVIRONMENT_VALUE_MAX)
        return ENVIRONMENT_VALUE_TOO_LONG;
    if (!traceRequested())
        return handOver(NULL, assignment);
    // The record holds the text as the narrow environment shows it, and the
    // value exactly, for the trace.
    char *narrow = NULL;
    int size = WideCharToMultiByte(CP_ACP, 0, assignment, -1, NULL, 0, NULL, NULL);
    if (size > 0 && (narrow = (char *)malloc((size_t)size)) != NULL)
        WideCharToMultiByte(CP_ACP, 0, assignment, -1, narrow, size, NULL, NULL);
    int status;
    if (narrow) {
        status = handOver(narrow, assignment);
    } else {
        variablesSet()->failed = 1;
        status = _wputenv(assignment);
    }
    free(narrow);
    return status;
}
