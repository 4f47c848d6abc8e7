#include "command_environment.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "dispatch_plan.h"
#include "environment_value.h"
#include "frontend.h"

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
