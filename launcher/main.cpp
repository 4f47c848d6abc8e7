// Zyllauncher: runs bin\<arch>\Zyl.exe or bin\<arch>\Zylscript.exe with the
// same arguments and exits with its status.
#include <stdio.h>
#include <stdlib.h>

#include "failure_report.h"
#include "frontend.h"
#include "interrupt_shield.h"
#include "launch_plan.h"
#include "statuses.h"

int main(int argc, char **argv)
{
    // Before anything: what the runtime parsed must be what was given.
    if (refuseInexactCommandLine() != 0)
        return STATUS_USAGE_ERROR;
    beginTrace();
    const char *invokedName = argc > 0 ? argv[0] : "";
    LaunchChoice choice;
    switch (chooseArchitecture(argc, argv, exactVariable("ZYL_ARCH"), &choice, processCodePage())) {
    case LAUNCH_USAGE:
        writeLauncherUsage(stderr, invokedName);
        return 0;
    case LAUNCH_BAD_ARCH:
        return reportFailure(FAILURE_BAD_ARCH);
    case LAUNCH_RUN:
        break;
    }

    char *home = exeAncestorShort(2);
    if (!home)
        return reportFailure(FAILURE_INVALID_HOME);
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    LaunchProgram program = programForName(invokedName, processCodePage());
    ComposeOutcome outcome =
        composeLaunch(&command, text, home, choice.arch, program, argc, argv, choice.firstPassed);
    freeExeAncestor(home);
    if (outcome != COMPOSED)
        return reportFailure(FAILURE_LINE_TOO_LONG);
    if (command.interruptShield)
        registerInterruptShield();
    return runChild(&command);
}
