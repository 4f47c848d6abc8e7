// Whether and how the start-up hands the run to the console adapter, which
// gives the console front end a console of its own in a redirection terminal.
#ifndef ZYL_SCRIPT_RELAUNCH_H
#define ZYL_SCRIPT_RELAUNCH_H

#include "child_command.h"

// The adapter probe, `winpty.exe --version` with its output discarded:
// status 0 when the adapter can be used.
#define ADAPTER_PROGRAM "winpty.exe"
#define ADAPTER_PROBE_ARGUMENTS "--version"

// The scan of the front-end vector: 1 when the run may be interactive (no
// "-e", "-f" or "--file" after the last "--ess").
int scanKeepsInteractive(int count, char *const *vector);

// The adapter probe: winpty.exe --version.
void composeAdapterProbe(ChildCommand *command);

// The relaunch: "winpty.exe" "<entry>" ..., every entry quoted for the
// child's runtime as its road renders it, the adapter's whole tree tied to
// us. The command points into `vector`, which must outlive it.
void composeRelaunch(ChildCommand *command, int count, char *const *vector);

#endif
