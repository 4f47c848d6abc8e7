#include "narrow_text.h"

#include <windows.h>
#include <stdlib.h>

#include "fatal_error.h"
#include "statuses.h"

char *narrowFromWide(const wchar_t *wide, int length)
{
    // Under UTF-8 every character has a form and only a lone surrogate has
    // none: WC_ERR_INVALID_CHARS makes that fail instead of turning it into
    // U+FFFD. In any other code page a character without a form would come
    // out as the default character, or best fit would name another file: both
    // are refused. (UTF-8 takes no other flag and no default-character
    // report.)
    UINT codePage = GetACP();
    BOOL utf8 = codePage == CP_UTF8;
    DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    LPBOOL usedDefaultReport = utf8 ? NULL : &usedDefault;

    // WideCharToMultiByte with no buffer gives the size needed; into a buffer
    // it gives the bytes written, 0 on failure (ERROR_INSUFFICIENT_BUFFER
    // among them). With an explicit length no terminator is counted.
    int size = 0;
    if (length > 0) {
        size = WideCharToMultiByte(codePage, flags, wide, length, NULL, 0, NULL, usedDefaultReport);
        if (size <= 0 || usedDefault)
            return NULL;
    }
    char *narrow = (char *)malloc((size_t)size + 1);
    if (!narrow) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return NULL;
    }
    if (size > 0 && WideCharToMultiByte(codePage, flags, wide, length, narrow, size, NULL,
                                        usedDefaultReport) != size) {
        free(narrow);
        return NULL;
    }
    narrow[size] = '\0';
    return narrow;
}

wchar_t *wideFromNarrow(const char *text)
{
    int size = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, NULL, 0);
    if (size <= 0)
        return NULL;
    wchar_t *wide = (wchar_t *)malloc(sizeof(wchar_t) * (size_t)size);
    if (!wide)
        fatalError(MESSAGE_ALLOCATION);
    // A conversion that fails after the size query leaves no text to use.
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, wide, size) != size) {
        free(wide);
        return NULL;
    }
    return wide;
}
