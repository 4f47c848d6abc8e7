// The interrupt shield: a front end that waits for its child lets the child
// decide what Ctrl-C and Ctrl-Break mean, and lives on to report its status.
#ifndef ZYL_SUPPORT_INTERRUPT_SHIELD_H
#define ZYL_SUPPORT_INTERRUPT_SHIELD_H

#include <windows.h>

// Console control handler: Ctrl-C and Ctrl-Break are handled, all else is
// passed on.
BOOL WINAPI interruptShield(DWORD ctrlType);

// Registers the interrupt shield, always after the job's own console
// handler (watchConsoleEvents in child_job.h): the shield then answers
// Ctrl-C and Ctrl-Break first, and the job's handler, called last before
// the default handling, sees only the events that will end this process. It
// lifts kill-on-close for them, so the child decides for itself what an
// interrupt, a console close, a log-off or a shutdown means to it.
void registerInterruptShield(void);

#endif
