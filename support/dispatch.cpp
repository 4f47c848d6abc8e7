// The command dispatcher: usage texts, the console front end without a
// command word, and the utility commands with the installation's environment.
#include "dispatch.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "command_environment.h"
#include "dispatch_plan.h"
#include "failure_report.h"
#include "frontend.h"
#include "interrupt_shield.h"
#include "usage_text.h"

static void longUsage(const char *home, const char *displayName)
{
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    // The help run's status does not matter: the usage follows regardless.
    if (composeHelp(&command, text, home) == 0)
        runChild(&command);
    writeUsageText(longUsageTail, displayName);
}

static int runFrontEnd(char *home, int argc, char **argv)
{
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    int status = composeFrontEnd(&command, text, home, argc, argv);
    freeExeAncestor(home);
    if (status != 0)
        return reportFailure(FAILURE_LINE_TOO_LONG);
    // Ctrl-C goes to the front end; we stay to pass on its status.
    registerInterruptShield();
    return runChild(&command);
}

static int runUtilityCommand(char *home, const char *displayName, int startIndex, int argc,
                             char **argv)
{
    loadSiteEnvironment(home);
    if (strcmp(argv[startIndex], "BATCH") == 0)
        return runBatch(startIndex, argc, argv, home, displayName);
    if (prepareCommandEnvironment(home) != 0)
        return reportFailure(FAILURE_PATH_TOO_LONG);
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    int status = composeUtility(&command, text, commandTable, commandTableRows, home, startIndex,
                                argc, argv);
    freeExeAncestor(home);
    if (status == COMPOSE_NEEDS_ARGUMENT) {
        writeUsageText(texifyUsageText, displayName);
        return 1;
    }
    if (status != 0)
        return reportFailure(FAILURE_LINE_TOO_LONG);
    return runChild(&command);
}

int dispatchCommand(int startIndex, int argc, char **argv)
{
    char *home = exeAncestorShort(3);
    if (!home)
        fatalError("Invalid ZYL_HOME");
    const char *displayName = displayNameFor(argc > 0 ? argv[0] : "");
    switch (chooseDispatchPath(startIndex, argc, argv, displayName)) {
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
