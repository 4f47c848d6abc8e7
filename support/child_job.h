// A child's life tied to its front end's: a job object that ends the child
// when the front end's last handle to it closes, killed or not.
#ifndef ZYL_SUPPORT_CHILD_JOB_H
#define ZYL_SUPPORT_CHILD_JOB_H

#include <windows.h>

// Places `process`, created suspended, in a new job with kill-on-close.
// Processes it starts itself break away silently unless `wholeTree` (the
// command processor, whose children are the commands the line names); a
// process that asks to break away always may.
// Null when no job could be made or joined: the child then runs untied.
HANDLE tieToThisProcess(HANDLE process, int wholeTree);

// After the child has ended: lifts kill-on-close, so that whatever it left
// running lives on as it would have without the job, and closes the job.
void releaseJob(HANDLE job);

#endif
