#include "interrupt_shield.h"

#include "child_job.h"

BOOL WINAPI interruptShield(DWORD ctrlType)
{
    return ctrlType == CTRL_C_EVENT || ctrlType == CTRL_BREAK_EVENT;
}

void registerInterruptShield(void)
{
    watchConsoleEvents();
    SetConsoleCtrlHandler(interruptShield, TRUE);
}
