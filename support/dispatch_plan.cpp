#include "dispatch_plan.h"

#include <stdio.h>
#include <string.h>

#include "fallback_command.h"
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

int appendArguments(CommandWriter *writer, const char *separator, int first, int argc,
                    char **argv)
{
    for (int i = first; i < argc; i++)
        if (appendArgument(writer, separator, argv[i]) != WRITTEN)
            return STATUS_LINE_TOO_LONG;
    return 0;
}

// <home>/bin/x64/Zylterm.exe, in quotes: the program of the front end's runs.
static WriteOutcome beginFrontEnd(CommandWriter *writer, ChildCommand *command, char *text,
                                  const char *home)
{
    return beginFrontEndCommand(writer, command, text, COMMAND_BUFFER_SIZE, COMMAND_BUDGET, home);
}

int composeFrontEnd(ChildCommand *command, char *text, const char *home, int argc, char **argv)
{
    CommandWriter writer;
    if (beginFrontEnd(&writer, command, text, home) != WRITTEN)
        return STATUS_LINE_TOO_LONG;
    return appendArguments(&writer, " ", 1, argc, argv);
}

int composeHelp(ChildCommand *command, char *text, const char *home)
{
    CommandWriter writer;
    if (beginFrontEnd(&writer, command, text, home) != WRITTEN
        || appendWords(&writer, " --help", strlen(" --help")) != WRITTEN)
        return STATUS_LINE_TOO_LONG;
    return 0;
}

int composeUtility(ChildCommand *command, char *text, const CommandRow *table, size_t rows,
                   const char *home, int startIndex, int argc, char **argv)
{
    const char *word = argv[startIndex];
    const CommandRow *row = findCommand(table, rows, word);
    int firstArgument = startIndex + 1;
    CommandWriter writer;
    if (row && row->argumentRequired && firstArgument >= argc)
        return COMPOSE_NEEDS_ARGUMENT;
    WriteOutcome begun =
        row ? beginRowCommand(&writer, command, text, COMMAND_BUFFER_SIZE, COMMAND_BUDGET, row,
                              home)
            : beginFallbackCommand(&writer, command, text, COMMAND_BUFFER_SIZE, COMMAND_BUDGET,
                                   word);
    if (begun != WRITTEN)
        return STATUS_LINE_TOO_LONG;
    return appendArguments(&writer, row ? row->separator : " ", firstArgument, argc, argv);
}

// Quotes around the front end's own PATH entry where ';' would split it.
static const char *pathFrontQuote(const char *home)
{
    return strchr(home, ';') ? "\"" : "";
}

int formatPathFront(char *buffer, size_t size, const char *home)
{
    const char *quote = pathFrontQuote(home);
    return snprintf(buffer, size, "%s%s\\%s%s", quote, home, ZYL_ARCH_DIR, quote);
}

int formatPathAssignment(char *buffer, size_t size, const char *home, const char *oldPath)
{
    const char *quote = pathFrontQuote(home);
    return snprintf(buffer, size, "PATH=%s%s\\%s%s;%s", quote, home, ZYL_ARCH_DIR, quote,
                    oldPath ? oldPath : "");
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
