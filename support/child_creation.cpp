#include "child_creation.h"

#include <windows.h>
#include <stdlib.h>

#include "fatal_error.h"
#include "handle_list.h"
#include "statuses.h"

#ifndef PROC_THREAD_ATTRIBUTE_JOB_LIST
#define PROC_THREAD_ATTRIBUTE_JOB_LIST ProcThreadAttributeValue(13, FALSE, TRUE, FALSE)
#endif

// The standard handles as the child gets them, and the copies made for it.
struct GivenHandles {
    HANDLE standard[STANDARD_HANDLE_COUNT];
    HANDLE copies[STANDARD_HANDLE_COUNT];
    int copyCount;
    int failed;
};

// `handle` as the child can inherit it: an inheritable copy, closed once the
// child holds its own; a console pseudo-handle as it is, which the console
// hands over by itself; null where it is no handle. Ours is made
// non-inheritable for good, so that nothing started otherwise than through a
// list takes it (Wine starts a console host for a child from this process,
// inheriting every inheritable handle, and it lives as long as the console
// has a process: a worker left behind would keep a caller's pipe open). A
// handle already given for an earlier slot is given once. A handle that
// is one but cannot be copied fails the start: the child would run with its stream
// (the batch output file's, say) gone.
static HANDLE givable(const HANDLE *originals, int slot, GivenHandles *given)
{
    HANDLE handle = originals[slot];
    if (handle == NULL || handle == INVALID_HANDLE_VALUE)
        return NULL;
    if (isConsolePseudoHandle(handle))
        return handle;
    for (int i = 0; i < slot; i++)
        if (originals[i] == handle && given->standard[i])
            return given->standard[i];
    DWORD flags = 0;
    BOOL known = GetHandleInformation(handle, &flags);
    if (known && (flags & HANDLE_FLAG_INHERIT))
        SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
    HANDLE copy = NULL;
    if (!DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                         DUPLICATE_SAME_ACCESS)) {
        // One the platform knows as no handle at all (a stale value) is none.
        given->failed = known;
        return NULL;
    }
    given->copies[given->copyCount++] = copy;
    return copy;
}

// False when a handle could not be given.
static BOOL giveHandles(const ChildStart *start, GivenHandles *given)
{
    const HANDLE originals[STANDARD_HANDLE_COUNT] = {start->input, start->output, start->error};
    *given = GivenHandles{};
    for (int i = 0; i < STANDARD_HANDLE_COUNT; i++)
        given->standard[i] = givable(originals, i, given);
    return !given->failed;
}

static void closeCopies(GivenHandles *given)
{
    for (int i = 0; i < given->copyCount; i++)
        CloseHandle(given->copies[i]);
}

static BOOL createListed(const ChildStart *start, const GivenHandles *given, HANDLE job,
                         DWORD flags, PROCESS_INFORMATION *child)
{
    void *listed[STANDARD_HANDLE_COUNT];
    int listedCount = collectInheritedHandles((void *const *)given->standard,
                                              STANDARD_HANDLE_COUNT, listed);
    DWORD attributeCount = (job ? 1 : 0) + (listedCount > 0 ? 1 : 0);
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(NULL, attributeCount, 0, &size);
    LPPROC_THREAD_ATTRIBUTE_LIST list = (LPPROC_THREAD_ATTRIBUTE_LIST)malloc(size ? size : 1);
    if (!list)
        fatalError(MESSAGE_ALLOCATION);
    BOOL created = FALSE;
    if (InitializeProcThreadAttributeList(list, attributeCount, 0, &size)) {
        HANDLE jobs[1] = {job};
        BOOL ready =
            (!job || UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_JOB_LIST, jobs,
                                               sizeof jobs, NULL, NULL))
            && (listedCount == 0
                || UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, listed,
                                             sizeof(HANDLE) * (size_t)listedCount, NULL, NULL));
        if (ready) {
            STARTUPINFOEXA extended = {};
            STARTUPINFOA *startup = &extended.StartupInfo;
            startup->cb = sizeof extended;
            startup->dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
            startup->wShowWindow = SW_SHOWDEFAULT;
            startup->hStdInput = given->standard[0];
            startup->hStdOutput = given->standard[1];
            startup->hStdError = given->standard[2];
            extended.lpAttributeList = list;
            // Inheritance on, narrowed by the list to the handles in it; off
            // when there is none to give. The child's process and thread
            // handles are ours alone.
            created = CreateProcessA(start->application, start->commandLine, NULL, NULL,
                                     listedCount > 0,
                                     flags | EXTENDED_STARTUPINFO_PRESENT, NULL, NULL, startup,
                                     child);
        }
        DeleteProcThreadAttributeList(list);
    }
    free(list);
    return created;
}

BOOL createWithHandles(const ChildStart *start, HANDLE job, DWORD flags,
                       PROCESS_INFORMATION *child)
{
    GivenHandles given;
    BOOL created = giveHandles(start, &given) && createListed(start, &given, job, flags, child);
    closeCopies(&given);
    return created;
}
