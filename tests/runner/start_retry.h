// Starting a test's child, with the one retry the suite allows: under heavy
// load Wine now and then fails to bring a new process up and says
// ERROR_INTERNAL_ERROR, and nothing of the child has run then. Each retry is
// said on standard error and counted, one line each, in the file that
// ZYL_TEST_START_RETRIES names, so a test run can say how many it needed.
#ifndef ZYL_TESTS_START_RETRY_H
#define ZYL_TESTS_START_RETRY_H

#include <windows.h>

// CreateProcessW(NULL, line, NULL, NULL, TRUE, flags, environment, directory,
// startup, child), made up to three times while it fails with
// ERROR_INTERNAL_ERROR. `who` names the caller in the retry's message. FALSE,
// with the last error in `startError`, when no attempt started the child.
BOOL startRetrying(const char *who, wchar_t *line, DWORD flags, void *environment,
                   const wchar_t *directory, STARTUPINFOW *startup, PROCESS_INFORMATION *child,
                   DWORD *startError);

// A start-up record that hands the child this process's own standard
// handles.
STARTUPINFOW ownStandardHandles(void);

// The same with `create` in the place of CreateProcessW (its arguments but
// the first, fifth and sixth, which are NULL, NULL and TRUE).
typedef BOOL (*ProcessCreator)(wchar_t *line, DWORD flags, void *environment,
                               const wchar_t *directory, STARTUPINFOW *startup,
                               PROCESS_INFORMATION *child);
BOOL startRetryingWith(ProcessCreator create, const char *who, wchar_t *line, DWORD flags,
                       void *environment, const wchar_t *directory, STARTUPINFOW *startup,
                       PROCESS_INFORMATION *child, DWORD *startError);

// The length of the program name that starts `line`, read as the platform
// reads it: up to the closing quote when it starts with one, else up to the
// first blank or tab.
size_t programNameLength(const wchar_t *line);

#endif
