#include "child_job.h"

#include <windows.h>
#include <stdlib.h>

#include "child_creation.h"
#include "child_trace.h"
#include "statuses.h"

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

void watchConsoleEvents(void)
{
    static BOOL watching;
    if (!watching)
        watching = SetConsoleCtrlHandler(releaseBeforeDefaultEnd, TRUE);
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

// A child is created suspended where something must happen before it runs:
// emptying its output, or joining its job after its creation.
static BOOL emptyFile(HANDLE file)
{
    // Only a file on disk has an end to move; NUL or a console has none. A
    // type that cannot be read leaves the file unemptied: not run over.
    SetLastError(NO_ERROR);
    DWORD type = GetFileType(file);
    if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR)
        return FALSE;
    if (type != FILE_TYPE_DISK)
        return TRUE;
    LARGE_INTEGER start = {};
    return SetFilePointerEx(file, start, NULL, FILE_BEGIN) && SetEndOfFile(file);
}

// Where the job-list attribute is refused: assigned while still suspended,
// so that it runs no instruction outside the job. A job it cannot join is
// given up; the child then runs untied.
static void joinAfterCreation(HANDLE *job, HANDLE process)
{
    if (*job && !AssignProcessToJobObject(*job, process)) {
        CloseHandle(*job);
        *job = NULL;
    }
}

// A child created suspended that is not to run: ended before it ran anything.
static void endUnrun(PROCESS_INFORMATION *child)
{
    TerminateProcess(child->hProcess, EXIT_CODE_ENDED_BEFORE_RUNNING);
    WaitForSingleObject(child->hProcess, INFINITE);
    CloseHandle(child->hThread);
    CloseHandle(child->hProcess);
}

StartOutcome startTiedChildJoining(enum JoinMoment moment, const ChildStart *start,
                                   PROCESS_INFORMATION *child, HANDLE *job)
{
    watchConsoleEvents();
    AcquireSRWLockExclusive(&startLock);
    HANDLE tie = newJob(start->wholeTree);
    // Published before the child exists: an event from here on lifts the
    // tie of whatever child this start makes.
    currentJob = tie;
    DWORD suspend = start->emptyFirst ? CREATE_SUSPENDED : 0;
    // In the job from its creation on: there is no instant in which it
    // exists outside it.
    BOOL created = moment == JOIN_AT_CREATION && tie &&
                   createWithHandles(start, tie, suspend, child);
    if (!created) {
        suspend = CREATE_SUSPENDED;
        created = createWithHandles(start, NULL, suspend, child);
        if (created)
            joinAfterCreation(&tie, child->hProcess);
    }
    StartOutcome outcome = created ? START_RUNNING : START_NOT_CREATED;
    // The output is emptied only now that the child exists, so that a child
    // that cannot start leaves it as it was. One that then cannot run has
    // run nothing.
    if (created && start->emptyFirst && !emptyFile(start->emptyFirst)) {
        endUnrun(child);
        outcome = START_NOT_EMPTIED;
    } else if (created && suspend && ResumeThread(child->hThread) == (DWORD)-1) {
        // Left suspended it would be waited for without end.
        endUnrun(child);
        outcome = START_NOT_CREATED;
    }
    if (outcome != START_RUNNING && tie) {
        CloseHandle(tie);
        tie = NULL;
    }
    currentJob = tie;
    ReleaseSRWLockExclusive(&startLock);
    *job = tie;
    if (outcome == START_RUNNING && !tie && traceRequested())
        traceNote("the child runs untied: no job could be made or joined");
    return outcome;
}

StartOutcome startTiedChild(const ChildStart *start, PROCESS_INFORMATION *child, HANDLE *job)
{
    return startTiedChildJoining(JOIN_AT_CREATION, start, child, job);
}

// The console handler no longer touches a job that is being let go.
static void forgetCurrentJob(void)
{
    AcquireSRWLockExclusive(&startLock);
    currentJob = NULL;
    ReleaseSRWLockExclusive(&startLock);
}

void releaseJob(HANDLE job)
{
    if (!job)
        return;
    forgetCurrentJob();
    liftKillOnClose(job);
    CloseHandle(job);
}

void endTiedChild(HANDLE process, HANDLE job)
{
    TerminateProcess(process, EXIT_CODE_ENDED_UNWAITED);
    if (!job)
        return;
    forgetCurrentJob();
    CloseHandle(job);
}
