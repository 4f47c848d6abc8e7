#include "dispatch_plan.h"

#include <stdio.h>
#include <string.h>

#include "quoting.h"

static int endsWith(const char *text, const char *suffix)
{
    size_t textLength = strlen(text);
    size_t suffixLength = strlen(suffix);
    return textLength >= suffixLength && strcmp(text + textLength - suffixLength, suffix) == 0;
}

const char *displayNameFor(const char *programName)
{
    static const char *const suffixes[] = {"Zylcmd", "zylcmd", "Zylcmd.exe", "zylcmd.exe"};
    for (const char *suffix : suffixes)
        if (endsWith(programName, suffix))
            return "Zylcmd";
    return "Zyl CMD";
}

static int isHelpWord(const char *word)
{
    return strcmp(word, "-h") == 0 || strcmp(word, "--help") == 0;
}

DispatchPath chooseDispatchPath(int startIndex, int argc, char **argv, const char *displayName)
{
    if (argc <= startIndex)
        return DISPATCH_SHORT_USAGE;
    // Element 0 is the program's name, never a help request.
    if (startIndex >= 1 && startIndex + 1 == argc && isHelpWord(argv[startIndex])) {
        if (startIndex > 1 || strcmp(displayName, "Zylcmd") == 0)
            return DISPATCH_SHORT_USAGE;
        return DISPATCH_LONG_USAGE;
    }
    if (startIndex == 0)
        return argc > 1 && strcmp(argv[1], "ZYLHOME") == 0 ? DISPATCH_PRINT_HOME
                                                           : DISPATCH_FRONT_END;
    return DISPATCH_COMMAND;
}

int appendArguments(char *line, const char *separator, int first, int argc, char **argv)
{
    size_t length = strlen(line);
    size_t separatorLength = strlen(separator);
    for (int i = first; i < argc; i++) {
        size_t quoted = quotedLength(argv[i]);
        if (length + separatorLength + quoted > COMMAND_BUDGET)
            return STATUS_LINE_TOO_LONG;
        memcpy(line + length, separator, separatorLength + 1);
        appendQuoted(line + length + separatorLength, argv[i]);
        length += separatorLength + quoted;
    }
    return 0;
}

// The formatted beginning must leave the budget too: a template cut short by
// the buffer's bound would start the wrong program or lose options.
static int formatWithinBudget(int formatted)
{
    return formatted >= 0 && formatted <= COMMAND_BUDGET;
}

static void closeLine(char *line)
{
    strcat(line, "\"");
}

// ""<home>/bin/x64/Zylterm.exe": the program part of the front end's lines.
static int formatFrontEnd(char *line, const char *home, LineShape *shape)
{
    int formatted = snprintf(line, COMMAND_LINE_MAX, "\"\"%s/%s/Zylterm.exe\"", home, ZYL_ARCH_DIR);
    shape->programQuoted = 1;
    shape->programLength = formatted >= 3 ? (size_t)formatted - 3 : 0;
    return formatted;
}

int composeFrontEndLine(char *line, const char *home, int argc, char **argv, LineShape *shape)
{
    int formatted = formatFrontEnd(line, home, shape);
    if (!formatWithinBudget(formatted) || appendArguments(line, " ", 1, argc, argv) != 0)
        return STATUS_LINE_TOO_LONG;
    closeLine(line);
    return 0;
}

int composeHelpLine(char *line, const char *home, LineShape *shape)
{
    int formatted = formatFrontEnd(line, home, shape);
    if (!formatWithinBudget(formatted) || (size_t)formatted + strlen(" --help") > COMMAND_BUDGET)
        return STATUS_LINE_TOO_LONG;
    strcat(line, " --help");
    closeLine(line);
    return 0;
}

int composeCommandLine(char *line, const CommandRow *table, size_t rows, const char *home,
                       int startIndex, int argc, char **argv, LineShape *shape)
{
    const char *word = argv[startIndex];
    const CommandRow *row = findCommand(table, rows, word);
    int firstArgument = startIndex + 1;
    const char *separator = " ";
    int formatted;
    if (row) {
        if (row->argumentRequired && firstArgument >= argc)
            return COMPOSE_NEEDS_ARGUMENT;
        formatted = formatCommandTemplate(line, COMMAND_LINE_MAX, row, home, shape);
        separator = row->separator;
    } else {
        // The word is copied as typed: measure it before copying.
        const char *prefix = fallbackPrefix(word, shape);
        const char *suffix = shape->programQuoted ? "\"" : "";
        size_t length = strlen(prefix) + strlen(word) + strlen(suffix);
        if (length > COMMAND_BUDGET)
            return STATUS_LINE_TOO_LONG;
        strcpy(line, prefix);
        strcat(line, word);
        strcat(line, suffix);
        formatted = (int)length;
    }
    if (!formatWithinBudget(formatted) ||
        appendArguments(line, separator, firstArgument, argc, argv) != 0)
        return STATUS_LINE_TOO_LONG;
    closeLine(line);
    return 0;
}

int formatPathAssignment(char *buffer, size_t size, const char *home, const char *oldPath)
{
    return snprintf(buffer, size, "PATH=%s\\%s;%s", home, ZYL_ARCH_DIR, oldPath ? oldPath : "");
}

static int qualifies(const char *value, DirectoryProbe isDirectory)
{
    return value && value[0] != '\0' && isDirectory(value);
}

const char *chooseTmpDir(const char *tmpDir, const char *temp, const char *tmp,
                         const char *userDir, DirectoryProbe isDirectory)
{
    if (qualifies(tmpDir, isDirectory))
        return NULL;
    if (qualifies(temp, isDirectory))
        return temp;
    if (qualifies(tmp, isDirectory))
        return tmp;
    return userDir;
}
