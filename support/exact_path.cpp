#include "exact_text.h"

#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "fatal_error.h"
#include "narrow_text.h"
#include "path_text.h"
#include "statuses.h"

char *readablePath(void)
{
    wchar_t *path = getenv("PATH") ? wideVariable(L"PATH") : NULL;
    if (!path)
        return NULL;
    // No entry grows in conversion beyond 3 bytes a unit.
    size_t capacity = wcslen(path) * 3 + 1;
    char *joined = (char *)malloc(capacity);
    if (!joined)
        fatalError(MESSAGE_ALLOCATION);
    size_t length = 0;
    for (const wchar_t *entry = path;;) {
        const wchar_t *end = pathEntryEnd(entry);
        char *narrow = narrowFromWide(entry, (int)(end - entry));
        if (narrow && (end > entry)) {
            size_t n = strlen(narrow);
            if (length > 0)
                joined[length++] = ';';
            memcpy(joined + length, narrow, n);
            length += n;
        }
        free(narrow);
        if (!*end)
            break;
        entry = end + 1;
    }
    joined[length] = '\0';
    free(path);
    return joined;
}
