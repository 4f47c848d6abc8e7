// A child's life tied to its front end's: a job object that ends the child
// when the front end's last handle to it closes, killed or not.
#ifndef ZYL_SUPPORT_CHILD_JOB_H
#define ZYL_SUPPORT_CHILD_JOB_H

#include <windows.h>

// What a child is created with. Its standard handles (null: none) are the
// only handles it inherits: each goes into the creation call's list of
// inherited handles as an inheritable copy, and ours is left
// non-inheritable.
struct ChildStart {
    const char *application;  // the file to run; null: the line's first word
    char *commandLine;
    HANDLE input, output, error;
    HANDLE emptyFirst;        // a file emptied once the child exists, before
                              // it runs anything; null: none
    int wholeTree;            // what the child starts stays in its job
};

enum StartOutcome {
    START_RUNNING,     // created, in its job where one could be made, running
    START_NOT_CREATED, // nothing started
    START_NOT_EMPTIED  // created, but `emptyFirst` could not be emptied: ended
                       // before it ran anything
};

// Creates a child (this process's environment and folder) inside a new job
// with kill-on-close, and lets it run; *job is that job, null when none
// could be made or joined (the child then runs untied). Processes the child
// starts itself break away silently unless `wholeTree` (the command
// processor, whose children are the commands the line names); a process
// that asks to break away always may.
StartOutcome startTiedChild(const ChildStart *start, PROCESS_INFORMATION *child, HANDLE *job);

// The same, with the moment the child joins its job chosen: at its creation
// (a creation attribute) or, where that is refused, after it (created
// suspended, assigned, then resumed). startTiedChild tries the first, then
// the second.
enum JoinMoment { JOIN_AT_CREATION, JOIN_AFTER_CREATION };
StartOutcome startTiedChildJoining(enum JoinMoment moment, const ChildStart *start,
                                   PROCESS_INFORMATION *child, HANDLE *job);

// After the child has ended: lifts kill-on-close, so that whatever it left
// running lives on as it would have without the job, and closes the job.
void releaseJob(HANDLE job);

// When the child could not be waited for: ends it and, through the job's
// kill-on-close, what it started, and closes the job.
void endTiedChild(HANDLE process, HANDLE job);

// Registers, once, the job's own console handler: called last before the
// default handling, which ends this process on every event that reaches it,
// it lifts kill-on-close so the child lives on and decides for itself. To be
// registered before any other handler of ours, so that it is called after
// all of them (registerInterruptShield in interrupt_shield.h does).
void watchConsoleEvents(void);

#endif
