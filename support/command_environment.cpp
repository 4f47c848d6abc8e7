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

static int extendPath(const char *home)
{
    const char *oldPath = getenv("PATH");
    int length = formatPathAssignment(NULL, 0, home, oldPath);
    if (length < 0)
        return STATUS_PATH_TOO_LONG;
    char *assignment = (char *)malloc((size_t)length + 1);
    if (!assignment)
        return STATUS_PATH_TOO_LONG;
    formatPathAssignment(assignment, (size_t)length + 1, home, oldPath);
    // A value too long for the platform would reach the child garbled or
    // not at all: the same failure as no storage for it, with its own
    // message and status rather than the one-line note of other variables.
    if (!environmentValueFits(assignment + strlen("PATH="))) {
        free(assignment);
        return STATUS_PATH_TOO_LONG;
    }
    if (_putenv(assignment) != 0)
        return STATUS_PATH_TOO_LONG;
    return 0;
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
    const char *tmpDir = chooseTmpDir(getenv("TMPDIR"), getenv("TEMP"), getenv("TMP"), userDir,
                                      isDirectory);
    if (tmpDir)
        setEnvVar("TMPDIR", tmpDir, 0);
    if (!getenv("HOME"))
        setEnvVar("HOME", userDir, 0);
    freeUserDir(userDir);
    return 0;
}
