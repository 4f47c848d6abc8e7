#include "child_job.h"

#include <stdlib.h>

#include "frontend.h"

#ifndef PROC_THREAD_ATTRIBUTE_JOB_LIST
#define PROC_THREAD_ATTRIBUTE_JOB_LIST ProcThreadAttributeValue(13, FALSE, TRUE, FALSE)
#endif

// A start (job made, child created and in it, child running) and the
// console's thread exclude each other: the console's handler sees either no
// child or one that runs in its job, never one in between.
static SRWLOCK startLock = SRWLOCK_INIT;
// Under startLock: the job of the child being started or waited for, and
// whether a console event has begun to end this process.
static HANDLE currentJob;
static int endingByEvent;

static DWORD limitsOf(HANDLE job)
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    if (!QueryInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                   sizeof limits, NULL))
        return 0;
    return limits.BasicLimitInformation.LimitFlags;
}

static BOOL setLimits(HANDLE job, DWORD flags)
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = flags;
    return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                   sizeof limits);
}

// Only kill-on-close goes: a process of the tree that breaks away later still
// may, as it could before.
static void liftKillOnClose(HANDLE job)
{
    setLimits(job, limitsOf(job) & ~(DWORD)JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
}

// Called last before the default handling, which ends this process on every
// event that reaches it: the child lives on and decides for itself.
static BOOL WINAPI releaseBeforeDefaultEnd(DWORD)
{
    AcquireSRWLockExclusive(&startLock);
    endingByEvent = 1;
    if (currentJob)
        liftKillOnClose(currentJob);
    ReleaseSRWLockExclusive(&startLock);
    return FALSE;
}

// Registered once, before any other handler of ours, so that it is called
// after all of them.
static void watchConsoleEvents(void)
{
    static BOOL watching;
    if (!watching)
        watching = SetConsoleCtrlHandler(releaseBeforeDefaultEnd, TRUE);
}

void registerInterruptShield(void)
{
    watchConsoleEvents();
    SetConsoleCtrlHandler(interruptShield, TRUE);
}

// A process of the tree that asks to break away may, as it could outside the
// job. Once this process is ending by a console event, a child started
// meanwhile is not killed with it either.
static HANDLE newJob(int wholeTree)
{
    // Not inheritable: a child holding the handle would keep its own job open.
    HANDLE job = CreateJobObjectA(NULL, NULL);
    if (!job)
        return NULL;
    DWORD flags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
    if (!wholeTree)
        flags |= JOB_OBJECT_LIMIT_SILENT_BREAKAWAY_OK;
    if (!endingByEvent)
        flags |= JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!setLimits(job, flags)) {
        CloseHandle(job);
        return NULL;
    }
    return job;
}

// The child is in the job from its creation on: there is no instant in which
// it exists outside it. FALSE where the attribute is refused or the child
// cannot be created.
static BOOL createInJob(HANDLE job, const char *application, char *commandLine,
                        SECURITY_ATTRIBUTES *attributes, STARTUPINFOA *startup,
                        PROCESS_INFORMATION *child)
{
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(NULL, 1, 0, &size);
    LPPROC_THREAD_ATTRIBUTE_LIST list = (LPPROC_THREAD_ATTRIBUTE_LIST)malloc(size);
    if (!list)
        fatalError(MESSAGE_ALLOCATION);
    BOOL created = FALSE;
    if (InitializeProcThreadAttributeList(list, 1, 0, &size)) {
        HANDLE jobs[1] = {job};
        if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_JOB_LIST, jobs, sizeof jobs,
                                      NULL, NULL)) {
            STARTUPINFOEXA extended = {};
            extended.StartupInfo = *startup;
            extended.StartupInfo.cb = sizeof extended;
            extended.lpAttributeList = list;
            created = CreateProcessA(application, commandLine, attributes, attributes, TRUE,
                                     EXTENDED_STARTUPINFO_PRESENT, NULL, NULL,
                                     &extended.StartupInfo, child);
        }
        DeleteProcThreadAttributeList(list);
    }
    free(list);
    return created;
}

// Where the attribute is refused: created suspended, so that it runs no
// instruction outside the job, then assigned and resumed. A job it cannot
// join is given up; the child then runs untied.
static BOOL createThenJoin(HANDLE *job, const char *application, char *commandLine,
                           SECURITY_ATTRIBUTES *attributes, STARTUPINFOA *startup,
                           PROCESS_INFORMATION *child)
{
    if (!CreateProcessA(application, commandLine, attributes, attributes, TRUE,
                        CREATE_SUSPENDED, NULL, NULL, startup, child))
        return FALSE;
    if (*job && !AssignProcessToJobObject(*job, child->hProcess)) {
        CloseHandle(*job);
        *job = NULL;
    }
    ResumeThread(child->hThread);
    return TRUE;
}

BOOL startTiedChildJoining(enum JoinMoment moment, const char *application, char *commandLine,
                           SECURITY_ATTRIBUTES *attributes, STARTUPINFOA *startup, int wholeTree,
                           PROCESS_INFORMATION *child, HANDLE *job)
{
    watchConsoleEvents();
    AcquireSRWLockExclusive(&startLock);
    HANDLE tie = newJob(wholeTree);
    // Published before the child exists: an event from here on lifts the
    // tie of whatever child this start makes.
    currentJob = tie;
    BOOL created = moment == JOIN_AT_CREATION && tie &&
                   createInJob(tie, application, commandLine, attributes, startup, child);
    if (!created)
        created = createThenJoin(&tie, application, commandLine, attributes, startup, child);
    if (!created && tie) {
        CloseHandle(tie);
        tie = NULL;
    }
    currentJob = tie;
    ReleaseSRWLockExclusive(&startLock);
    *job = tie;
    return created;
}

BOOL startTiedChild(const char *application, char *commandLine, SECURITY_ATTRIBUTES *attributes,
                    STARTUPINFOA *startup, int wholeTree, PROCESS_INFORMATION *child,
                    HANDLE *job)
{
    return startTiedChildJoining(JOIN_AT_CREATION, application, commandLine, attributes, startup,
                                 wholeTree, child, job);
}

void releaseJob(HANDLE job)
{
    if (!job)
        return;
    AcquireSRWLockExclusive(&startLock);
    currentJob = NULL;
    ReleaseSRWLockExclusive(&startLock);
    liftKillOnClose(job);
    CloseHandle(job);
}
