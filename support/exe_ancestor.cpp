#include "exe_ancestor.h"

#include <windows.h>

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "code_page_process.h"
#include "failure_report.h"
#include "narrow_text.h"
#include "statuses.h"

// Far above the platform's limit of 32,767 characters for a path: a reader
// that never says the path fit cannot make the growth run on.
static const DWORD modulePathSizeLimit = 65536;

char *readModulePath(ModuleNameReader getName)
{
    // The size doubles until the path fits: a path of length L is read with
    // the smallest power of two above L.
    for (DWORD size = 1; size <= modulePathSizeLimit; size *= 2) {
        wchar_t *buffer = (wchar_t *)malloc(size * sizeof *buffer);
        if (!buffer) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return NULL;
        }
        // GetModuleFileNameW returns the length copied, not counting the
        // terminator; when the buffer is too small it returns the size and
        // sets ERROR_INSUFFICIENT_BUFFER (before Windows Vista, the size
        // alone). Success need not clear the last error, so it is cleared
        // here first.
        SetLastError(ERROR_SUCCESS);
        DWORD length = getName(buffer, size);
        BOOL cutShort = length >= size || GetLastError() == ERROR_INSUFFICIENT_BUFFER;
        if (length > 0 && !cutShort) {
            char *path = narrowFromWide(buffer, (int)length);
            DWORD error = GetLastError();
            free(buffer);
            SetLastError(error);
            return path;
        }
        free(buffer);
        if (length == 0 || length > size) {
            SetLastError(ERROR_INVALID_DATA);
            return NULL;
        }
    }
    SetLastError(ERROR_INVALID_DATA);
    return NULL;
}

int cutTrailingComponents(char *path, int levels, const CodePage &page)
{
    for (int i = 0; i < levels; i++) {
        char *last = (char *)findLastCharacter(page, path, '\\');
        if (!last)
            return -1;
        *last = '\0';
    }
    return 0;
}

// The box is the only thing user32 is needed for. Bound at load time, that
// library would cost every start (it connects to the desktop); loaded here it
// costs only the start that fails.
static void showInstallationProblem(void)
{
    typedef int(WINAPI * MessageBoxFunction)(HWND, LPCSTR, LPCSTR, UINT);
    HMODULE user32 = LoadLibraryA("user32.dll");
    MessageBoxFunction box =
        user32 ? (MessageBoxFunction)(void (*)(void))GetProcAddress(user32, "MessageBoxA") : NULL;
    if (box)
        box(NULL, failureRow(FAILURE_INSTALLATION_BOX).text, "Terminating",
            MB_TASKMODAL | MB_ICONERROR);
}

DWORD ownModuleName(wchar_t *buffer, DWORD size)
{
    return GetModuleFileNameW(NULL, buffer, size);
}

char *exeAncestor(int levels)
{
    char *path = readModulePath(ownModuleName);
    if (!path)
        return NULL;
    if (cutTrailingComponents(path, levels, processCodePage()) != 0) {
        showInstallationProblem();
        free(path);
        exit(failureRow(FAILURE_INSTALLATION_BOX).status);
    }
    return path;
}

static int holdsWhiteSpace(const char *text)
{
    for (; *text; text++)
        if (isspace((unsigned char)*text))
            return 1;
    return 0;
}

char *exeAncestorShort(int levels)
{
    char *longPath = exeAncestor(levels);
    if (!longPath || !holdsWhiteSpace(longPath))
        return longPath;
    // GetShortPathNameA with no buffer gives the size needed, terminator
    // included; into a buffer it gives the length copied, or the size needed
    // when the buffer is too small: only a count below the size fitted.
    DWORD size = GetShortPathNameA(longPath, NULL, 0);
    if (size == 0)
        return longPath;
    char *shortPath = (char *)malloc(size);
    if (!shortPath)
        return longPath;
    DWORD length = GetShortPathNameA(longPath, shortPath, size);
    if (length == 0 || length >= size) {
        free(shortPath);
        return longPath;
    }
    free(longPath);
    return shortPath;
}

void freeExeAncestor(char *path)
{
    free(path);
}
