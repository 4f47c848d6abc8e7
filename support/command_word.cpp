#include "command_word.h"

#include <ctype.h>
#include <stdlib.h>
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

// The length of `word` without the trailing dots and blanks that the
// platform drops from a file name.
static size_t withoutTrailingDots(const char *word, size_t length)
{
    while (length > 0 && (word[length - 1] == '.' || word[length - 1] == ' '))
        length--;
    return length;
}

static int hasExtension(const char *word, size_t length)
{
    length = withoutTrailingDots(word, length);
    for (size_t i = length; i > 0; i--) {
        char c = word[i - 1];
        if (c == '.')
            return i < length;
        if (c == '\\' || c == '/' || c == ':')
            return 0;
    }
    return 0;
}

int holdsDirectory(const char *word, size_t length)
{
    for (size_t i = 0; i < length; i++)
        if (word[i] == '\\' || word[i] == '/' || word[i] == ':')
            return 1;
    return 0;
}

// Tries `word` in one directory ("" for where the word itself points).
static int visitIn(const char *dir, size_t dirLength, const char *word, size_t length,
                   const char *pathExt, CandidateVisitor visit, void *context)
{
    size_t size = dirLength + 1 + length + strlen(pathExt) + 1;
    char *candidate = (char *)malloc(size);
    if (!candidate)
        return 0;
    size_t base = 0;
    if (dirLength > 0) {
        memcpy(candidate, dir, dirLength);
        base = dirLength;
        if (dir[dirLength - 1] != '\\' && dir[dirLength - 1] != '/')
            candidate[base++] = '\\';
    }
    memcpy(candidate + base, word, length);
    base += length;
    int taken = 0;
    if (hasExtension(word, length)) {
        candidate[base] = '\0';
        taken = visit(candidate, context);
    }
    for (const char *ext = pathExt; !taken && *ext;) {
        const char *next = strchr(ext, ';');
        size_t extLength = next ? (size_t)(next - ext) : strlen(ext);
        if (extLength > 0) {
            memcpy(candidate + base, ext, extLength);
            candidate[base + extLength] = '\0';
            taken = visit(candidate, context);
        }
        ext += extLength + (next ? 1 : 0);
    }
    free(candidate);
    return taken;
}

int forEachCandidate(const char *word, size_t length, const char *pathValue,
                     const char *pathExtValue, CandidateVisitor visit, void *context)
{
    const char *pathExt = pathExtValue && *pathExtValue
        ? pathExtValue : ".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC";
    int taken = visitIn("", 0, word, length, pathExt, visit, context);
    if (taken || holdsDirectory(word, length) || !pathValue)
        return taken;
    for (const char *dir = pathValue; !taken && *dir;) {
        const char *next = strchr(dir, ';');
        size_t dirLength = next ? (size_t)(next - dir) : strlen(dir);
        const char *start = dir;
        size_t startLength = dirLength;
        // An entry may stand in double quotes.
        if (startLength >= 2 && start[0] == '"' && start[startLength - 1] == '"') {
            start++;
            startLength -= 2;
        }
        if (startLength > 0)
            taken = visitIn(start, startLength, word, length, pathExt, visit, context);
        dir += dirLength + (next ? 1 : 0);
    }
    return taken;
}

int isDirectlyStartable(const char *path)
{
    size_t length = withoutTrailingDots(path, strlen(path));
    return length >= 4 && (strncasecmp(path + length - 4, ".exe", 4) == 0
                           || strncasecmp(path + length - 4, ".com", 4) == 0);
}
