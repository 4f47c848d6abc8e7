/*
 * Judges text by the command processor's rules before a line is built from it: whether a word is
 * one of its own commands, whether a text reaches it unchanged, whether a script word needs
 * quotes, and whether a path can start without it. The scan keeps its state in the caller's
 * ProcessorScan, so a line can be checked in pieces; the other checks keep none.
 */
#include "child_word.h"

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
    // The lengths are compared first, so a word that only begins with a command's name does not
    // match: "cd.." has four characters and "cd" two. It also lets `word` go without a closing
    // NUL.
    for (const char *name : builtins)
        if (strlen(name) == length && strncasecmp(name, word, length) == 0)
            return 1;
    return 0;
}

static const char operators[] = "&|<>()^";

// The reason for an operator outside double quotes, naming it. A double
// quote inside an argument, which ends the quoted part early, is what
// usually leaves it there.
static const char *operatorHazard(char op)
{
    // In the order of `operators`, whose index picks the reason: '(' is at 4. A character added to
    // one must be added to the other at the same place, and `op` must be one of them.
    static const char *const reasons[] = {
        "it holds '&' outside double quotes, where the command processor takes it as an operator",
        "it holds '|' outside double quotes, where the command processor takes it as an operator",
        "it holds '<' outside double quotes, where the command processor takes it as an operator",
        "it holds '>' outside double quotes, where the command processor takes it as an operator",
        "it holds '(' outside double quotes, where the command processor takes it as an operator",
        "it holds ')' outside double quotes, where the command processor takes it as an operator",
        "it holds '^' outside double quotes, where the command processor takes it as an escape",
    };
    return reasons[strchr(operators, op) - operators];
}

void scanForProcessor(ProcessorScan *scan, const char *text, size_t length,
                      const CodePage &page)
{
    for (size_t i = 0; i < length && !scan->hazard;
         i += characterLengthWithin(page, text + i, length - i)) {
        char c = text[i];
        if (c == '"') {
            scan->quoted = !scan->quoted;
        } else if (c == '%') {
            // Tested before the quote state is looked at, as are line breaks, because quotes do
            // not protect either. In "a&b"&c the first '&' passes and the second, after the
            // closing quote, is the hazard.
            scan->hazard = "it holds '%', which the command processor expands";
        } else if (c == '\r' || c == '\n') {
            // The NUL is excluded because strchr would find the terminator of `operators` and
            // operatorHazard would then index past its reasons.
            scan->hazard = "it holds a line break, which ends a command";
        } else if (!scan->quoted && c != '\0' && strchr(operators, c)) {
            scan->hazard = operatorHazard(c);
        }
    }
}

int scriptWordNeedsQuotes(const char *word)
{
    // A tab, a line break and the other controls are below the blank.
    for (const unsigned char *p = (const unsigned char *)word; *p; p++)
        if (*p < 0x20 || strchr(" ,;=\"&|<>()^", *p))
            return 1;
    return 0;
}

int isDirectlyStartable(const char *path)
{
    size_t length = withoutTrailingDots(path, strlen(path));
    // The length check keeps the pointer inside the path when fewer than four characters are left.
    return length >= 4 && (strncasecmp(path + length - 4, ".exe", 4) == 0
                           || strncasecmp(path + length - 4, ".com", 4) == 0);
}
