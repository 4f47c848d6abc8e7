#include "frontend.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "command_word.h"

enum { STATUS_REFUSED = 1, STATUS_TOO_LONG = 27 };

static BOOL startWithHandles(const char *application, char *commandLine, HANDLE output,
                             DWORD *exitCode)
{
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;

    // Without explicit handles the child takes this process's standard
    // handles, which a caller may have redirected with SetStdHandle.
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWDEFAULT;
    if (output != NULL) {
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = output;
    }

    PROCESS_INFORMATION child = {};
    if (!CreateProcessA(application, commandLine, &attributes, &attributes, TRUE, 0, NULL, NULL,
                        &startup, &child))
        return FALSE;
    CloseHandle(child.hThread);
    WaitForSingleObject(child.hProcess, INFINITE);
    if (!GetExitCodeProcess(child.hProcess, exitCode))
        *exitCode = (DWORD)-1;
    CloseHandle(child.hProcess);
    return TRUE;
}

BOOL startChildAs(const char *application, char *commandLine, DWORD *exitCode)
{
    return startWithHandles(application, commandLine, NULL, exitCode);
}

BOOL startChild(char *commandLine, DWORD *exitCode)
{
    return startChildAs(NULL, commandLine, exitCode);
}

static char *copyOf(const char *text, size_t length)
{
    char *copy = (char *)malloc(length + 1);
    if (!copy)
        fatalError("Allocation error");
    memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

static int takeFirstFile(const char *candidate, void *context)
{
    DWORD attributes = GetFileAttributesA(candidate);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    char *full = (char *)context;
    DWORD length = GetFullPathNameA(candidate, MAX_PATH * 128, full, NULL);
    return length > 0 && length < MAX_PATH * 128;
}

// The file the command processor would run for a bare word, or null when it
// would find none (or the word is one of its own commands). Release with free.
static char *resolveCommandWord(const char *word, size_t length)
{
    if (isProcessorBuiltin(word, length))
        return NULL;
    char *found = (char *)malloc(MAX_PATH * 128);
    if (!found)
        fatalError("Allocation error");
    if (forEachCandidate(word, length, getenv("PATH"), getenv("PATHEXT"), takeFirstFile, found))
        return found;
    free(found);
    return NULL;
}

static int startOrReport(const char *application, char *commandLine, const char *program,
                         size_t programLength)
{
    DWORD status = 0;
    if (!startChildAs(application, commandLine, &status)) {
        fprintf(stderr, "unable to run %.*s\n", (int)programLength, program);
        return STATUS_NOT_STARTED;
    }
    return (int)status;
}

static int handToProcessor(const char *line, const char *command)
{
    const char *hazard = processorHazard(command);
    if (hazard) {
        fprintf(stderr, "command not run: %s\n", hazard);
        return STATUS_REFUSED;
    }
    const char *processor = getenv("COMSPEC");
    size_t prefix = strlen(processor ? processor : "cmd.exe") + strlen(" /c ");
    if (prefix + strlen(line) > PROCESSOR_LINE_MAX) {
        fputs("command line too long\n", stderr);
        return STATUS_TOO_LONG;
    }
    return system(line);
}

// The command processor would expand %NAME% even inside quotes, read an
// embedded quote as the end of quoting and refuse lines over 8191 characters,
// so a line is started directly wherever its program can be: the line without
// its outer pair of quotes is what the processor would have run. A program
// named without a directory, quoted or not, is looked for as the processor
// would look for it.
int runCommandLine(const char *line)
{
    LineParts parts;
    if (splitLine(line, &parts) != 0)
        return handToProcessor(line, line);
    size_t length = strlen(line);
    char *command = copyOf(line + 1, length - 2);
    int status;
    if (parts.byPath && holdsDirectory(parts.program, parts.programLength)) {
        status = startOrReport(NULL, command, parts.program, parts.programLength);
    } else {
        char *file = resolveCommandWord(parts.program, parts.programLength);
        if (file && isDirectlyStartable(file))
            status = startOrReport(file, command, parts.program, parts.programLength);
        else
            status = handToProcessor(line, command);
        free(file);
    }
    free(command);
    return status;
}

int runDiscardingOutput(const char *program, const char *arguments)
{
    char *file = resolveCommandWord(program, strlen(program));
    if (!file)
        return STATUS_NOT_STARTED;
    size_t size = strlen(program) + strlen(arguments) + 4;
    char *commandLine = (char *)malloc(size);
    if (!commandLine)
        fatalError("Allocation error");
    snprintf(commandLine, size, "\"%s\"%s%s", program, *arguments ? " " : "", arguments);

    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inheritable, OPEN_EXISTING, 0, NULL);
    DWORD status = STATUS_NOT_STARTED;
    BOOL started = nul != INVALID_HANDLE_VALUE && startWithHandles(file, commandLine, nul, &status);
    if (nul != INVALID_HANDLE_VALUE)
        CloseHandle(nul);
    free(commandLine);
    free(file);
    return started ? (int)status : STATUS_NOT_STARTED;
}
