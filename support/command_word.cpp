#include "command_word.h"

#include <ctype.h>
#include <string.h>
#include <strings.h>

static const char *const builtins[] = {
    "assoc", "break", "call", "cd", "chdir", "cls", "color", "copy", "date", "del",
    "dir", "dpath", "echo", "endlocal", "erase", "exit", "for", "ftype", "goto", "if",
    "keys", "md", "mkdir", "mklink", "move", "path", "pause", "popd", "prompt", "pushd",
    "rd", "rem", "ren", "rename", "rmdir", "set", "setlocal", "shift", "start", "time",
    "title", "type", "ver", "verify", "vol",
};

int isProcessorBuiltin(const char *word, size_t length)
{
    for (const char *name : builtins)
        if (strlen(name) == length && strncasecmp(name, word, length) == 0)
            return 1;
    return 0;
}

const char *processorHazard(const char *command)
{
    int quoted = 0;
    for (const char *p = command; *p; p++) {
        switch (*p) {
        case '"':
            quoted = !quoted;
            break;
        case '%':
            return "it holds '%', which the command processor expands";
        case '\r':
        case '\n':
            return "it holds a line break, which ends a command";
        case '&': case '|': case '<': case '>': case '(': case ')': case '^':
            if (!quoted)
                return "a double quote in it leaves an operator of the command processor unquoted";
            break;
        default:
            break;
        }
    }
    return NULL;
}

int isDirectlyStartable(const char *path)
{
    size_t length = withoutTrailingDots(path, strlen(path));
    return length >= 4 && (strncasecmp(path + length - 4, ".exe", 4) == 0
                           || strncasecmp(path + length - 4, ".com", 4) == 0);
}
