#include "child_job.h"

// The job of the child being waited for; the console's thread reads it.
static HANDLE volatile currentJob;

static BOOL setLimits(HANDLE job, DWORD flags)
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = flags;
    return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                   sizeof limits);
}

// On a console close, log-off or shutdown the child gets its own chance to
// clean up: the job no longer kills it when we go. Every event is passed on.
static BOOL WINAPI releaseOnSessionEnd(DWORD event)
{
    HANDLE job = currentJob;
    if (job && (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT
                || event == CTRL_SHUTDOWN_EVENT))
        setLimits(job, 0);
    return FALSE;
}

HANDLE tieToThisProcess(HANDLE process, int wholeTree)
{
    static BOOL handlerSet;
    if (!handlerSet)
        handlerSet = SetConsoleCtrlHandler(releaseOnSessionEnd, TRUE);
    // Not inheritable: a child holding the handle would keep its own job open.
    HANDLE job = CreateJobObjectA(NULL, NULL);
    if (!job)
        return NULL;
    // A process of the tree that asks to break away still may, as it could
    // outside the job.
    DWORD flags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_BREAKAWAY_OK;
    if (!wholeTree)
        flags |= JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK;
    if (!setLimits(job, flags) || !AssignProcessToJobObject(job, process)) {
        CloseHandle(job);
        return NULL;
    }
    currentJob = job;
    return job;
}

void releaseJob(HANDLE job)
{
    if (!job)
        return;
    currentJob = NULL;
    setLimits(job, 0);
    CloseHandle(job);
}
