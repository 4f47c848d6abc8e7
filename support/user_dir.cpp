#include "user_dir.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "code_page_process.h"
#include "exact_text.h"
#include "fatal_error.h"
#include "narrow_text.h"
#include "path_text.h"

static const char cannotDetermine[] = "Cannot determine Zyl user directory";

typedef HRESULT(WINAPI *KnownFolderFunction)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR *);
typedef void(WINAPI *TaskMemFreeFunction)(LPVOID);

// shell32 and ole32 are loaded only when the Documents folder is asked for:
// bound at load time they would cost every start of the program.
static FARPROC functionOf(const char *library, const char *name)
{
    HMODULE module = LoadLibraryA(library);
    return module ? GetProcAddress(module, name) : NULL;
}

// The Documents folder in the process code page, or null on any failure.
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
    // Converted as every other path is, into the code page the narrow file
    // functions read: the runtime's default locale would turn a character
    // above 127 into one byte of another code page, or fail on it.
    if (SUCCEEDED(knownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, NULL, &wide)) && wide)
        narrow = narrowFromWide(wide, (int)wcslen(wide));
    taskMemFree(wide);
    return narrow;
}

// Read wide and converted strictly: the narrow call would hand over a
// folder the code page cannot hold under another name, and a folder with no
// exact form cannot be named.
static char *currentDirectory(void)
{
    wchar_t *folder = wideCurrentFolder(cannotDetermine);
    char *narrow = folder ? narrowFromWide(folder, (int)wcslen(folder)) : NULL;
    free(folder);
    if (!narrow)
        fatalError(cannotDetermine);
    return narrow;
}

static char *firstUserDirSource(void)
{
    // A value that cannot be read exactly counts as unset.
    char *value = exactVariable("ZYL_USER");
    if (value)
        return value;
    value = exactVariable("HOME");
    if (value)
        return value;
    char *documents = documentsFolder();
    if (documents)
        return documents;
    char *drive = exactVariable("HOMEDRIVE");
    char *path = exactVariable("HOMEPATH");
    char *joined = NULL;
    if (drive && path) {
        joined = (char *)malloc(strlen(drive) + strlen(path) + 1);
        if (!joined)
            fatalError(cannotDetermine);
        strcat(strcpy(joined, drive), path);
    }
    free(drive);
    free(path);
    return joined ? joined : currentDirectory();
}

void trimTrailingSeparators(char *path, const CodePage &page)
{
    size_t length = strlen(path);
    size_t end = 0; // just after the last character that is no separator
    for (size_t i = 0; i < length; i += characterLength(page, path + i))
        if (!isPathSeparator(path[i]))
            end = i + characterLength(page, path + i);
    if (length == 0 || end == length)
        return;
    if (end == 0)
        end = 1; // the first character stays
    else if (end <= 2 && path[end - 1] == ':')
        end++; // the separator of a drive root such as C:\ stays
    path[end] = '\0';
}

char *getUserDir(void)
{
    char *dir = firstUserDirSource();
    trimTrailingSeparators(dir, processCodePage());
    return dir;
}

void freeUserDir(char *dir)
{
    free(dir);
}
