#include "command_environment.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "dispatch_plan.h"
#include "environ_reader.h"
#include "environment_value.h"
#include "exact_text.h"
#include "fatal_error.h"
#include "narrow_text.h"
#include "statuses.h"
#include "user_dir.h"
#include "variable_setting.h"
#include "version.h"

void loadSiteEnvironment(const char *home)
{
    // Before the site file, so that its ${ZYL_HOME} references see it.
    setEnvVar("ZYL_HOME", home, 1);
    static const char siteFile[] = "/etc/Zylcmd_environ";
    size_t size = strlen(home) + sizeof siteFile;
    char *path = (char *)malloc(size);
    if (!path)
        fatalError(MESSAGE_ALLOCATION);
    snprintf(path, size, "%s%s", home, siteFile);
    readEnvironFile(path);
    free(path);
}

// Handed to the runtime for good: the storage is never released.
static void putOrDie(const char *assignment)
{
    if (putAssignment(assignment) != 0)
        fatalError(MESSAGE_ALLOCATION);
}

// Puts `front` (narrow, exact) before the present PATH for the children:
// written through the wide interface, so the entries after it keep their
// exact text whatever the code page holds of them. 0, or
// STATUS_PATH_TOO_LONG when the value would not reach a child intact or
// cannot be set.
static int putPathFront(const char *front)
{
    wchar_t *wideFront = wideFromNarrow(front);
    if (!wideFront)
        return STATUS_PATH_TOO_LONG;
    wchar_t *old = wideVariable(L"PATH");
    size_t frontLength = wcslen(wideFront);
    size_t oldLength = old ? wcslen(old) : 0;
    int status = STATUS_PATH_TOO_LONG;
    size_t size = sizeof L"PATH=" / sizeof(wchar_t) + frontLength + 1 + oldLength;
    // The runtime may keep the text as the variable's storage: never freed
    // once set.
    wchar_t *assignment = (wchar_t *)malloc(sizeof(wchar_t) * size);
    if (assignment) {
        // Joined by hand: the wide printf family would bring the runtime's
        // whole wide formatter into every program.
        wchar_t *p = assignment;
        memcpy(p, L"PATH=", 5 * sizeof(wchar_t));
        p += 5;
        memcpy(p, wideFront, frontLength * sizeof(wchar_t));
        p += frontLength;
        *p++ = L';';
        if (oldLength)
            memcpy(p, old, oldLength * sizeof(wchar_t));
        p[oldLength] = L'\0';
        // A value too long for the platform would reach the child garbled
        // or not at all: it is not set.
        int result = putWideAssignment(assignment);
        if (result == 0)
            status = 0;
        else if (result == ENVIRONMENT_VALUE_TOO_LONG)
            free(assignment);
    }
    free(old);
    free(wideFront);
    return status;
}

// The front end's own folder goes first; the rest of PATH is kept exactly as
// it was, through the wide interface.
static int extendPath(const char *home)
{
    int length = formatPathFront(NULL, 0, home);
    char *front = (char *)malloc((size_t)length + 1);
    if (!front)
        return STATUS_PATH_TOO_LONG;
    formatPathFront(front, (size_t)length + 1, home);
    int status = putPathFront(front);
    free(front);
    return status;
}

static int isDirectory(const char *path)
{
    struct _stat64 status;
    return _stat64(path, &status) == 0 && (status.st_mode & _S_IFDIR) != 0;
}

int prepareCommandEnvironment(const char *home)
{
    enum { VERSION_TEXT_SIZE = 25 };
    char *version = (char *)malloc(VERSION_TEXT_SIZE);
    if (!version)
        fatalError(MESSAGE_ALLOCATION);
    snprintf(version, VERSION_TEXT_SIZE, "ZYL_VERSION=%s.%s", ZYL_VERSION_MAJOR, ZYL_VERSION_MINOR);
    putOrDie(version);
    // The same value under Zylcmd.
    putOrDie("ZYL_CMD=Zyl CMD");
    if (extendPath(home) != 0)
        return STATUS_PATH_TOO_LONG;
    putOrDie("ZYL_ARCH=/x64");
    setEnvVar("BINDIR", ZYL_ARCH_DIR, 0);

    char *userDir = getUserDir();
    // A TEMP or TMP that cannot be read exactly counts as unset: it is not
    // taken for TMPDIR in the text the runtime would replace it by. A TMPDIR
    // or HOME that is set but cannot be read is the user's and reaches the
    // child as it is.
    char *tmpDirValue = exactVariable("TMPDIR");
    if (tmpDirValue || !variableIsSet("TMPDIR")) {
        char *temp = exactVariable("TEMP");
        char *tmp = exactVariable("TMP");
        const char *tmpDir = chooseTmpDir(tmpDirValue, temp, tmp, userDir, isDirectory);
        if (tmpDir)
            setEnvVar("TMPDIR", tmpDir, 0);
        free(temp);
        free(tmp);
    }
    free(tmpDirValue);
    if (!variableIsSet("HOME"))
        setEnvVar("HOME", userDir, 0);
    freeUserDir(userDir);
    return 0;
}
