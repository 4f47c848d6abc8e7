// The creation call itself: a child that inherits exactly its standard
// handles, inside a job where one is named.
#ifndef ZYL_SUPPORT_CHILD_CREATION_H
#define ZYL_SUPPORT_CHILD_CREATION_H

#include <windows.h>

#include "child_job.h"

// Creates the child of `start` with `flags` (CREATE_SUSPENDED or 0): its
// standard handles are the only ones it inherits (the handle-list
// attribute), each handed over as an inheritable copy, closed again once the
// child holds its own; ours are left non-inheritable.
// With `job`, the child is created inside it (the job-list attribute, in the
// same list). FALSE where the child is not created or an attribute is
// refused.
BOOL createWithHandles(const ChildStart *start, HANDLE job, DWORD flags,
                       PROCESS_INFORMATION *child);

#endif
