#include "exact_text.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "fatal_error.h"
#include "narrow_text.h"
#include "statuses.h"

// The wide value of `name`, or null when unset. GetEnvironmentVariableW with
// too small a buffer gives the size needed with the terminator, into a large
// enough one the length without it; 0 for an empty value and for an unset
// one, told apart by ERROR_ENVVAR_NOT_FOUND.
wchar_t *wideVariable(const wchar_t *name)
{
    DWORD size = 1;
    for (int tries = 0; tries < 4; tries++) {
        wchar_t *value = (wchar_t *)malloc(sizeof(wchar_t) * size);
        if (!value)
            fatalError(MESSAGE_ALLOCATION);
        SetLastError(ERROR_SUCCESS);
        DWORD length = GetEnvironmentVariableW(name, value, size);
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
            free(value);
            return NULL;
        }
        if (length < size) {
            value[length] = L'\0';
            return value;
        }
        free(value);
        size = length;
    }
    return NULL;
}

// The runtime's view decides whether a variable is set (its own rules of
// which names are one variable stay what they are); its narrow value is
// taken only when it is exactly the platform's wide one, strictly converted.
char *exactVariable(const char *name)
{
    const char *narrow = getenv(name);
    wchar_t *wideName = narrow ? wideFromNarrow(name) : NULL;
    wchar_t *value = wideName ? wideVariable(wideName) : NULL;
    free(wideName);
    char *exact = value ? narrowFromWide(value, (int)wcslen(value)) : NULL;
    free(value);
    if (exact && strcmp(exact, narrow) != 0) {
        free(exact);
        exact = NULL;
    }
    return exact;
}

int variableIsSet(const char *name)
{
    return getenv(name) != NULL;
}
