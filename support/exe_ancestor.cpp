#include "frontend.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

char *readModulePath(ModuleNameReader getName)
{
    // The size doubles until the path fits: a path of length L is read with
    // the smallest power of two above L. The platform's path limit ends the
    // growth long before the 32-bit size could overflow.
    for (DWORD size = 1;; size *= 2) {
        char *buffer = (char *)malloc(size);
        if (!buffer)
            return NULL;
        DWORD length = getName(buffer, size);
        if (length > 0 && length < size)
            return buffer;
        free(buffer);
        if (length != size)
            return NULL;
    }
}

int cutTrailingComponents(char *path, int levels)
{
    for (int i = 0; i < levels; i++) {
        char *last = strrchr(path, '\\');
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
        box(NULL, "Installation problem", "Terminating", MB_TASKMODAL | MB_ICONERROR);
}

static DWORD ownModuleName(char *buffer, DWORD size)
{
    return GetModuleFileNameA(NULL, buffer, size);
}

char *exeAncestor(int levels)
{
    char *path = readModulePath(ownModuleName);
    if (!path)
        return NULL;
    if (cutTrailingComponents(path, levels) != 0) {
        showInstallationProblem();
        free(path);
        exit(1);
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
