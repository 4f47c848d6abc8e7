#include "frontend.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

BOOL startChild(char *commandLine, DWORD *exitCode)
{
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;

    // No standard handles in the record: the child takes this process's,
    // which a caller may have redirected with SetStdHandle.
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;

    PROCESS_INFORMATION child = {};
    if (!CreateProcessA(NULL, commandLine, &attributes, &attributes, TRUE, 0, NULL, NULL,
                        &startup, &child))
        return FALSE;
    CloseHandle(child.hThread);
    WaitForSingleObject(child.hProcess, INFINITE);
    if (!GetExitCodeProcess(child.hProcess, exitCode))
        *exitCode = (DWORD)-1;
    CloseHandle(child.hProcess);
    return TRUE;
}

size_t programPathOfLine(const char *line, const char **program)
{
    if (line[0] != '"' || line[1] != '"')
        return 0;
    const char *start = line + 2;
    const char *end = strchr(start, '"');
    if (!end)
        return 0;
    *program = start;
    return (size_t)(end - start);
}

// A line that names its program by path is started directly: the command
// processor would expand %NAME% inside the quotes, read an embedded quote as
// the end of quoting and refuse lines over 8191 characters, so arguments would
// not arrive as quoted. Dropping the outer pair of quotes leaves exactly what
// the processor would have run.
int runCommandLine(const char *line)
{
    const char *program = NULL;
    size_t programLength = programPathOfLine(line, &program);
    if (programLength == 0)
        return system(line);

    size_t length = strlen(line);
    char *inner = (char *)malloc(length);
    if (!inner)
        fatalError("Allocation error");
    memcpy(inner, line + 1, length - 2);
    inner[length - 2] = '\0';

    DWORD status = 0;
    BOOL started = startChild(inner, &status);
    free(inner);
    if (!started) {
        fprintf(stderr, "unable to run %.*s\n", (int)programLength, program);
        return STATUS_NOT_STARTED;
    }
    return (int)status;
}
