#include "startup.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "child_process.h"
#include "console_calls.h"
#include "failure_report.h"
#include "relaunch.h"
#include "statuses.h"
#include "version.h"
#include "zyl_library.h"

static char expectedVersion[25];

// In a redirection terminal standard input is a pipe the library recognises;
// an interactive run then needs a console of its own, which the adapter gives.
static int mayRelaunch(int count, char **vector)
{
    return Zyl_is_redirection_tty(0) && !consoleCalls->isATTY(0) && Zyl_is_redirection_tty(1) &&
           scanKeepsInteractive(count, vector);
}

// The probe is started directly rather than as "... >NUL 2>NUL" through the
// command processor, whose redirections are operators.
static int adapterAnswers(void)
{
    ChildCommand probe;
    composeAdapterProbe(&probe);
    return runChildDiscardingOutput(&probe) == 0;
}

static int relaunch(int count, char **vector)
{
    ChildCommand command;
    composeRelaunch(&command, count, vector);
    return runChild(&command);
}

// Whether the library is the version this program was built for; says so
// when not.
static int versionMatches(void)
{
    snprintf(expectedVersion, sizeof expectedVersion, "%s.%s", ZYL_VERSION_MAJOR,
             ZYL_VERSION_MINOR);
    const char *version = getDLLVersion();
    if (version && strcmp(version, expectedVersion) == 0)
        return 1;
    reportFailure(FAILURE_VERSION_MISMATCH);
    return 0;
}

// What a run would do, shown and not done: the relaunch where it would be
// tried (it hangs on the probe, which starts nothing here), and the vector
// the library's run would get. Nothing of that run is called; the version
// is asked, for a mismatch ends the real run with its status. A relaunch
// line over the limit ends the run where the probe answers, with its
// status; that is the status foretold.
static int traceDryRun(int count, char **vector)
{
    if (mayRelaunch(count, vector)) {
        traceNote("the adapter probe (" ADAPTER_PROGRAM " " ADAPTER_PROBE_ARGUMENTS
                  ") is not run; where it answers 0, the run is this relaunch");
        if (relaunch(count, vector) == STATUS_LINE_TOO_LONG)
            return STATUS_LINE_TOO_LONG;
    }
    if (!versionMatches())
        return STATUS_VERSION_MISMATCH;
    traceLibraryRun(count, vector);
    return 0;
}

int startFrontEnd(int count, char **vector)
{
    if (traceOnly())
        return traceDryRun(count, vector);
    if (mayRelaunch(count, vector) && adapterAnswers())
        return relaunch(count, vector);

    useUtf8Console();
    CharacterMode = 1;

    if (!versionMatches())
        return STATUS_VERSION_MISMATCH;

    // Where a dry run stops and shows the same.
    if (traceRequested())
        traceLibraryRun(count, vector);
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
