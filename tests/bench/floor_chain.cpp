// The floor of tools/bench.sh: what N processes cost that each start the
// next and do nothing else. Named zylfloor<N>.exe, it starts
// zylfloor<N-1>.exe from its own folder with its own arguments as they stand
// on its command line, waits for it and ends with its status; zylfloor1.exe
// (or any other name) ends at once. Not a test.
#include <stdlib.h>
#include <string.h>

#include <windows.h>

// The arguments of a command line: what follows the program's name, read
// as the runtime reads it (quoted up to the next quote, else up to a blank).
static const char *argumentsOf(const char *line)
{
    if (*line == '"') {
        const char *close = strchr(line + 1, '"');
        line = close ? close + 1 : line + strlen(line);
    } else {
        while (*line && *line != ' ' && *line != '\t')
            line++;
    }
    while (*line == ' ' || *line == '\t')
        line++;
    return line;
}

int main(void)
{
    char self[MAX_PATH + 1];
    DWORD length = GetModuleFileNameA(NULL, self, sizeof self);
    if (length == 0 || length >= sizeof self || length < 5)
        return 1;
    char *digit = self + length - 5; // zylfloor<N>.exe
    if (*digit < '2' || *digit > '9')
        return 0;
    (*digit)--;
    const char *arguments = argumentsOf(GetCommandLineA());
    char *line = (char *)malloc(strlen(self) + strlen(arguments) + 4);
    if (!line)
        return 1;
    strcat(strcat(strcat(strcpy(line, "\""), self), "\" "), arguments);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child;
    if (!CreateProcessA(self, line, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &child))
        return 1;
    DWORD status = 1;
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &status);
    return (int)status;
}
