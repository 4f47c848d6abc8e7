#include "frontend.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "environment_value.h"

int putAssignment(const char *assignment)
{
    const char *equals = strchr(assignment, '=');
    if (equals && !environmentValueFits(equals + 1)) {
        char message[ENVIRON_PROBLEM_SIZE];
        formatValueTooLongMessage(message, sizeof message, assignment,
                                  (size_t)(equals - assignment));
        fprintf(stderr, "%s\n", message);
        return ENVIRONMENT_VALUE_TOO_LONG;
    }
    // The runtime may keep the text as the variable's storage: never freed.
    return _putenv(assignment);
}

int setEnvVar(const char *name, const char *value, int toSlashes)
{
    size_t size = strlen(name) + strlen(value) + 2;
    char *text = (char *)malloc(size);
    if (!text)
        fatalError(MESSAGE_ALLOCATION);
    snprintf(text, size, "%s=%s", name, value);
    if (toSlashes)
        for (char *p = text; *p; p++)
            if (*p == '\\')
                *p = '/';
    int status = putAssignment(text);
    if (status == ENVIRONMENT_VALUE_TOO_LONG)
        free(text);
    return status;
}

void fatalError(const char *message)
{
    fprintf(stderr, "FATAL ERROR:%s\n", message);
    exit(2);
}
