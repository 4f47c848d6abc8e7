#include "startup.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "child_job.h"
#include "console_calls.h"
#include "frontend.h"
#include "relaunch.h"
#include "zyl_library.h"

static char expectedVersion[25];

// In a redirection terminal standard input is a pipe the library recognises;
// an interactive run then needs a console of its own, which the adapter gives.
// The probe is started directly rather than as "... >NUL 2>NUL" through the
// command processor: its redirections are operators that runCommandLine
// refuses to hand on.
static int wantsRelaunch(int count, char **vector)
{
    return Zyl_is_redirection_tty(0) && !consoleCalls->isATTY(0) && Zyl_is_redirection_tty(1) &&
           scanKeepsInteractive(count, vector) &&
           runDiscardingOutput(ADAPTER_PROGRAM, ADAPTER_PROBE_ARGUMENTS) == 0;
}

static int relaunch(int count, char **vector)
{
    char *line = (char *)malloc(relaunchLineSize(count, vector));
    if (!line) {
        fputs("Error: cannot allocate memory", stderr);
        return 1;
    }
    LineShape shape;
    composeRelaunchLine(line, count, vector, &shape);
    // The adapter runs the console front end as a child of its own: that one
    // ends with us too, as the command processor's commands do.
    tieWholeTreeOfNextChild();
    int status = runCommandLine(line, &shape);
    free(line);
    return status;
}

int startFrontEnd(int count, char **vector)
{
    if (wantsRelaunch(count, vector))
        return relaunch(count, vector);

    useUtf8Console();
    CharacterMode = 1;

    snprintf(expectedVersion, sizeof expectedVersion, "%s.%s", ZYL_VERSION_MAJOR,
             ZYL_VERSION_MINOR);
    const char *version = getDLLVersion();
    if (!version || strcmp(version, expectedVersion) != 0) {
        fputs("Error: ZYL.DLL version does not match\n", stderr);
        exit(1);
    }

    flushPendingConsoleInput();
    // As the library holds it before this run's options.
    if (Zyl_Interactive)
        Zyl_gl_tab_set();
    cmdlineoptions(count, vector);
    GA_initapp(0, NULL);
    readconsolecfg();
    if (Zyl_Interactive) {
        gl_hist_init(Zyl_HistorySize, 1);
        if (Zyl_RestoreHistory)
            gl_loadhistory(Zyl_HistoryFile);
        saveConsoleTitle();
        showFrontEndTitle();
    }
    Zylf_mainloop();
    return 0;
}
