// The command dispatcher: usage texts, the console front end without a
// command word, and the utility commands with the installation's environment.
#include "dispatch.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "batch.h"
#include "child_process.h"
#include "code_page_process.h"
#include "command_environment.h"
#include "dispatch_plan.h"
#include "exe_ancestor.h"
#include "failure_report.h"
#include "fatal_error.h"
#include "interrupt_shield.h"
#include "usage_text.h"

static void longUsage(const char *home, const char *displayName)
{
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    // The help run's status does not matter: the usage follows regardless.
    if (composeHelp(&command, text, home) == COMPOSED)
        runChild(&command);
    writeUsageText(longUsageTail, displayName);
}

// A composed command started; one that could not be composed reported.
static int runComposed(ComposeOutcome outcome, ChildCommand *command)
{
    if (outcome != COMPOSED)
        return reportFailure(FAILURE_LINE_TOO_LONG);
    if (command->interruptShield)
        registerInterruptShield();
    return runChild(command);
}

static int runFrontEnd(char *home, int argc, char **argv)
{
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    ComposeOutcome outcome = composeFrontEnd(&command, text, home, argc, argv);
    freeExeAncestor(home);
    return runComposed(outcome, &command);
}

static int runUtilityCommand(char *home, const char *displayName, int startIndex, int argc,
                             char **argv)
{
    loadSiteEnvironment(home);
    const CommandRow *row = findCommand(commandTable, commandTableRows, argv[startIndex]);
    if (row && row->batchRunner)
        return runBatch(startIndex, argc, argv, home, displayName);
    if (prepareCommandEnvironment(home) != 0)
        return reportFailure(FAILURE_PATH_TOO_LONG);
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    ComposeOutcome outcome = composeUtility(&command, text, row, home, startIndex, argc, argv);
    freeExeAncestor(home);
    if (outcome == COMPOSE_NEEDS_ARGUMENT) {
        writeUsageText(texifyUsageText, displayName);
        return STATUS_USAGE_ERROR;
    }
    return runComposed(outcome, &command);
}

int dispatchCommand(int startIndex, int argc, char **argv)
{
    char *home = exeAncestorShort(3);
    if (!home)
        fatalError("Invalid ZYL_HOME");
    FrontEndName name = frontEndNamed(argc > 0 ? argv[0] : "", processCodePage());
    const char *displayName = displayNameOf(name);
    switch (chooseDispatchPath(startIndex, argc, argv, name)) {
    case DISPATCH_SHORT_USAGE:
        writeUsageText(shortUsageText, displayName);
        return 0;
    case DISPATCH_LONG_USAGE:
        longUsage(home, displayName);
        return 0;
    case DISPATCH_PRINT_HOME:
        fputs(home, stdout);
        return 0;
    case DISPATCH_FRONT_END:
        return runFrontEnd(home, argc, argv);
    case DISPATCH_COMMAND:
        break;
    }
    return runUtilityCommand(home, displayName, startIndex, argc, argv);
}
