#include "exact_text.h"

#include <windows.h>

#include <stdlib.h>

#include "fatal_error.h"

// GetCurrentDirectoryW with no buffer gives the size needed, terminator
// included; into a buffer it gives the length copied, or again the size
// needed when the buffer is too small (the folder changed in between), 0 on
// failure. Only a count below the size fitted.
wchar_t *wideCurrentFolder(const char *noStorage)
{
    DWORD size = GetCurrentDirectoryW(0, NULL);
    for (int tries = 0; size > 0 && tries < 3; tries++) {
        wchar_t *folder = (wchar_t *)malloc(sizeof(wchar_t) * size);
        if (!folder)
            fatalError(noStorage);
        DWORD length = GetCurrentDirectoryW(size, folder);
        if (length > 0 && length < size)
            return folder;
        free(folder);
        size = length;
    }
    return NULL;
}
