#include "frontend.h"

#include <shlobj.h>
#include <knownfolders.h>
#include <stdlib.h>
#include <string.h>

static const char cannotDetermine[] = "Cannot determine Zyl user directory";

static char *copyOrDie(const char *text)
{
    char *copy = (char *)malloc(strlen(text) + 1);
    if (!copy)
        fatalError(cannotDetermine);
    return strcpy(copy, text);
}

typedef HRESULT(WINAPI *KnownFolderFunction)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR *);
typedef void(WINAPI *TaskMemFreeFunction)(LPVOID);

// shell32 and ole32 are loaded only when the Documents folder is asked for:
// bound at load time they would cost every start of the program.
static FARPROC functionOf(const char *library, const char *name)
{
    HMODULE module = LoadLibraryA(library);
    return module ? GetProcAddress(module, name) : NULL;
}

// The Documents folder in the narrow code page, or null on any failure.
static char *documentsFolder(void)
{
    KnownFolderFunction knownFolderPath =
        (KnownFolderFunction)(void (*)(void))functionOf("shell32.dll", "SHGetKnownFolderPath");
    TaskMemFreeFunction taskMemFree =
        (TaskMemFreeFunction)(void (*)(void))functionOf("ole32.dll", "CoTaskMemFree");
    if (!knownFolderPath || !taskMemFree)
        return NULL;
    wchar_t *wide = NULL;
    char *narrow = NULL;
    if (SUCCEEDED(knownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, NULL, &wide))) {
        size_t length = wcstombs(NULL, wide, 0);
        if (length != (size_t)-1) {
            narrow = (char *)malloc(length + 1);
            if (narrow)
                wcstombs(narrow, wide, length + 1);
        }
    }
    taskMemFree(wide);
    return narrow;
}

static char *currentDirectory(void)
{
    DWORD size = GetCurrentDirectoryA(0, NULL);
    char *dir = size ? (char *)malloc(size) : NULL;
    if (!dir || GetCurrentDirectoryA(size, dir) == 0)
        fatalError(cannotDetermine);
    return dir;
}

static char *firstUserDirSource(void)
{
    const char *value = getenv("ZYL_USER");
    if (value)
        return copyOrDie(value);
    value = getenv("HOME");
    if (value)
        return copyOrDie(value);
    char *documents = documentsFolder();
    if (documents)
        return documents;
    const char *drive = getenv("HOMEDRIVE");
    const char *path = getenv("HOMEPATH");
    if (drive && path) {
        char *joined = (char *)malloc(strlen(drive) + strlen(path) + 1);
        if (!joined)
            fatalError(cannotDetermine);
        return strcat(strcpy(joined, drive), path);
    }
    return currentDirectory();
}

void trimTrailingSeparators(char *path)
{
    for (size_t i = strlen(path); i > 1; i--) {
        char *c = &path[i - 1];
        if (*c != '/' && *c != '\\')
            break;
        // The separator of a drive root such as C:\ stays.
        if (i <= 3 && c[-1] == ':')
            break;
        *c = '\0';
    }
}

char *getUserDir(void)
{
    char *dir = firstUserDirSource();
    trimTrailingSeparators(dir);
    return dir;
}

void freeUserDir(char *dir)
{
    free(dir);
}
