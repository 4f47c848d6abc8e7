/*
 * Starts a child process, repeating the attempt only after ERROR_INTERNAL_ERROR and noting each
 * repeat before it is made. The loop in startRetryingWith takes the creating function as a
 * parameter; startRetrying supplies the one that calls CreateProcessW. ownStandardHandles prepares
 * the start-up record a caller can pass in.
 */
#include "start_retry.h"

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <string>

#include "utf8.h"

// The quotes count towards the length, and an unclosed quote runs to the end of the line.
size_t programNameLength(const wchar_t *line)
{
    if (line[0] == L'"') {
        const wchar_t *closing = wcschr(line + 1, L'"');
        return closing ? (size_t)(closing - line) + 1 : wcslen(line);
    }
    return wcscspn(line, L" \t");
}

// Appends `count` bytes to the open file or stream `handle`.
static void writeAll(HANDLE handle, const char *text, DWORD count)
{
    DWORD written = 0;
    // WriteFile may take fewer bytes than asked, so the rest is sent again; a write of nothing
    // ends the loop instead of spinning.
    while (count > 0 && WriteFile(handle, text, count, &written, NULL) && written > 0) {
        text += written;
        count -= written;
    }
}

static void noteRetry(const char *who, const wchar_t *line)
{
    // "<who>: start of <program> failed with ERROR_INTERNAL_ERROR, trying again"
    std::string program = zyltest::narrow(std::wstring(line, programNameLength(line)));
    char message[4400];
    int size = snprintf(message, sizeof message,
                        "%s: start of %.4000s failed with ERROR_INTERNAL_ERROR, trying again\n",
                        who, program.c_str());
    // snprintf returns the length it wanted, not what fitted, so a cut message is measured again.
    if (size < 0 || size >= (int)sizeof message)
        size = (int)strlen(message);
    writeAll(GetStdHandle(STD_ERROR_HANDLE), message, (DWORD)size);

    // Appending alone: every line lands at the end, whoever else writes.
    wchar_t counter[32768];
    // The result is 0 for an unset variable and the needed size when the value does not fit;
    // either way there is no usable file name.
    DWORD named = GetEnvironmentVariableW(L"ZYL_TEST_START_RETRIES", counter, 32768);
    if (named == 0 || named >= 32768)
        return;
    // Sharing for writing lets several processes keep the file open and append at the same time.
    HANDLE file = CreateFileW(counter, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    writeAll(file, message, (DWORD)size);
    CloseHandle(file);
}

BOOL startRetryingWith(ProcessCreator create, const char *who, wchar_t *line, DWORD flags,
                       void *environment, const wchar_t *directory, STARTUPINFOW *startup,
                       PROCESS_INFORMATION *child, DWORD *startError)
{
    enum { ATTEMPTS = 3 };
    for (int attempt = 1;; attempt++) {
        if (create(line, flags, environment, directory, startup, child))
            return TRUE;
        *startError = GetLastError();
        // The error is stored before noteRetry runs, as its own API calls can replace the last
        // error. The third failure returns here without a note, so three attempts give at most
        // two.
        if (*startError != ERROR_INTERNAL_ERROR || attempt == ATTEMPTS)
            return FALSE;
        noteRetry(who, line);
    }
}

static BOOL createProcess(wchar_t *line, DWORD flags, void *environment, const wchar_t *directory,
                          STARTUPINFOW *startup, PROCESS_INFORMATION *child)
{
    // Handle inheritance is on because the standard handles in `startup` need it. The line must be
    // writable, as CreateProcessW may change it.
    return CreateProcessW(NULL, line, NULL, NULL, TRUE, flags, environment, directory, startup,
                          child);
}

BOOL startRetrying(const char *who, wchar_t *line, DWORD flags, void *environment,
                   const wchar_t *directory, STARTUPINFOW *startup, PROCESS_INFORMATION *child,
                   DWORD *startError)
{
    return startRetryingWith(createProcess, who, line, flags, environment, directory, startup,
                             child, startError);
}

// The handles are passed on as they are, not duplicated, so the caller must not close them on the
// record's account.
STARTUPINFOW ownStandardHandles(void)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    return startup;
}
