// The start with retries: only ERROR_INTERNAL_ERROR is tried again, at most
// three tries in all, and each retry is counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "start_retry.h"

namespace {

using namespace zyltest;

// What each call of the stand-in creator gives: 0 starts, else the error.
std::vector<DWORD> outcomes;
// Index of the next outcome, and so also the number of attempts made; reset together with
// `outcomes` for each case.
size_t calls;

// Leaves the outcome as the last error, where startRetryingWith looks for it. `at` throws when a
// case is called more often than it lists outcomes, so an extra attempt fails the test.
BOOL fakeCreate(wchar_t *, DWORD, void *, const wchar_t *, STARTUPINFOW *, PROCESS_INFORMATION *)
{
    DWORD outcome = outcomes.at(calls++);
    SetLastError(outcome);
    return outcome == 0;
}

struct RetryCase {
    std::vector<DWORD> outcomes;
    BOOL started;
    DWORD error; // when not started
    size_t calls;
};

TEST(StartRetry, TriesAgainOnlyAfterAnInternalErrorAndCountsEachRetry)
{
    Tree tree = makeTree("start retry");
    std::string counter = tree.root + "\\retries.log";
    wchar_t saved[32768];
    // The surrounding test run may be counting its own retries through this variable, so its value
    // is kept and put back at the end.
    DWORD had = GetEnvironmentVariableW(L"ZYL_TEST_START_RETRIES", saved, 32768);
    SetEnvironmentVariableW(L"ZYL_TEST_START_RETRIES", widen(counter).c_str());

    const DWORD internal = ERROR_INTERNAL_ERROR;
    const RetryCase cases[] = {
        {{0}, TRUE, 0, 1},
        {{internal, 0}, TRUE, 0, 2},
        {{internal, internal, 0}, TRUE, 0, 3},
        {{internal, internal, internal}, FALSE, internal, 3},
        {{ERROR_FILE_NOT_FOUND}, FALSE, ERROR_FILE_NOT_FOUND, 1},
        {{internal, ERROR_ACCESS_DENIED}, FALSE, ERROR_ACCESS_DENIED, 2},
    };
    const std::string said = "probe: start of \"C:\\a b\\p.exe\" failed with "
                             "ERROR_INTERNAL_ERROR, trying again\n";
    for (const RetryCase &c : cases) {
        // Each case starts without the file, so the lines of an earlier case cannot be counted
        // again.
        DeleteFileW(widen(counter).c_str());
        outcomes = c.outcomes;
        calls = 0;
        // A std::wstring gives the writable buffer that the `line` parameter asks for.
        std::wstring line = L"\"C:\\a b\\p.exe\" -x";
        STARTUPINFOW startup = {};
        PROCESS_INFORMATION child = {};
        DWORD error = 0;
        BOOL started = startRetryingWith(fakeCreate, "probe", &line[0], 0, NULL, NULL, &startup,
                                         &child, &error);
        EXPECT_EQ(started, c.started);
        if (!c.started) {
            EXPECT_EQ(error, c.error);
        }
        EXPECT_EQ(calls, c.calls);
        std::string expected;
        // Attempt i + 1 follows a retry note for outcome i - 1. Three internal errors make 3 calls
        // and 2 lines; an internal error and then access denied make 2 calls and 1 line.
        for (size_t i = 1; i < c.calls; i++)
            if (c.outcomes[i - 1] == internal)
                expected += said;
        EXPECT_EQ(readFile(counter), expected) << c.calls << " calls";
    }

    // Passing NULL deletes the variable, which restores the state of one that was not set.
    SetEnvironmentVariableW(L"ZYL_TEST_START_RETRIES", had && had < 32768 ? saved : NULL);
}

// In `p"q r" s` the quote is not the first character, so it does not protect the blank and the
// name ends after 3 characters.
TEST(StartRetry, ReadsTheProgramNameAsThePlatformDoes)
{
    const std::pair<const wchar_t *, size_t> cases[] = {
        {L"\"C:\\a b\\p.exe\" -x", 14}, {L"C:\\p.exe -x", 8},  {L"p\t-x", 1},
        {L"\"unclosed x", 11},          {L"p\"q r\" s", 3},    {L"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(programNameLength(c.first), c.second) << narrow(c.first);
}

} // namespace
