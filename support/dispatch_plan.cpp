#include "dispatch_plan.h"

#include <stdio.h>
#include <string.h>

#include "fallback_command.h"
#include "line_budgets.h"
#include "text_suffix.h"

FrontEndName frontEndNamed(const char *programName, const CodePage &page)
{
    static const char *const suffixes[] = {"Zylcmd", "zylcmd", "Zylcmd.exe", "zylcmd.exe"};
    for (const char *suffix : suffixes)
        if (endsWith(programName, suffix, page))
            return NAMED_ZYLCMD;
    return NAMED_ZYL_CMD;
}

const char *displayNameOf(FrontEndName name)
{
    return name == NAMED_ZYLCMD ? "Zylcmd" : "Zyl CMD";
}

static int isHelpWord(const char *word)
{
    return strcmp(word, "-h") == 0 || strcmp(word, "--help") == 0;
}

DispatchPath chooseDispatchPath(int startIndex, int argc, char **argv, FrontEndName name)
{
    if (argc <= startIndex)
        return DISPATCH_SHORT_USAGE;
    // Element 0 is the program's name, never a help request.
    if (startIndex >= 1 && startIndex + 1 == argc && isHelpWord(argv[startIndex])) {
        if (startIndex > 1 || name == NAMED_ZYLCMD)
            return DISPATCH_SHORT_USAGE;
        return DISPATCH_LONG_USAGE;
    }
    if (startIndex == 0)
        return argc > 1 && strcmp(argv[1], "ZYLHOME") == 0 ? DISPATCH_PRINT_HOME
                                                           : DISPATCH_FRONT_END;
    return DISPATCH_COMMAND;
}

// The dispatcher's budget: the line in the outer-quote form, its opening
// quote and the line, before its closing quote.
static ComposeOutcome budgeted(ComposeOutcome outcome, const ChildCommand *command)
{
    if (outcome != COMPOSED || !withinBudget(command, DISPATCH_BUDGET_BYTES, 1))
        return COMPOSE_TOO_LONG;
    return COMPOSED;
}

ComposeOutcome composeFrontEnd(ChildCommand *command, char *text, const char *home, int argc,
                               char **argv)
{
    ComposeOutcome outcome = composeFrontEndProgram(command, text, COMMAND_BUFFER_SIZE, home);
    setArguments(command, " ", 1, argc, argv);
    // Ctrl-C goes to the front end; we stay to pass on its status.
    command->interruptShield = 1;
    return budgeted(outcome, command);
}

ComposeOutcome composeHelp(ChildCommand *command, char *text, const char *home)
{
    ComposeOutcome outcome = composeFrontEndProgram(command, text, COMMAND_BUFFER_SIZE, home);
    command->closingWords = " --help";
    return budgeted(outcome, command);
}

ComposeOutcome composeUtility(ChildCommand *command, char *text, const CommandRow *row,
                              const char *home, int startIndex, int argc, char **argv)
{
    int firstArgument = startIndex + 1;
    if (!row) {
        composeFallback(command, startIndex, argc, argv);
        return budgeted(COMPOSED, command);
    }
    if (row->argumentRequired && firstArgument >= argc)
        return COMPOSE_NEEDS_ARGUMENT;
    ComposeOutcome outcome = composeRow(command, text, COMMAND_BUFFER_SIZE, row, home);
    setArguments(command, row->separator, firstArgument, argc, argv);
    return budgeted(outcome, command);
}

int formatPathFront(char *buffer, size_t size, const char *home)
{
    const char *quote = strchr(home, ';') ? "\"" : "";
    return snprintf(buffer, size, "%s%s\\%s%s", quote, home, ZYL_ARCH_DIR, quote);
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
