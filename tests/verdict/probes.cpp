// Probes of the suite's verdicts, run by Verdict.ProbesFail in a CTest of
// their own: each shows a program end that a user would see as a failure
// although GoogleTest said the test passed, or a failure that a second run
// would hide.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <windows.h>

#include <string>

#include "utf8.h"

namespace {

TEST(Probe, Passes)
{
    SUCCEED();
}

TEST(Probe, IsSkipped)
{
    GTEST_SKIP() << "a skip stays a skip";
}

void endWithStatus3()
{
    _exit(3);
}

TEST(Probe, PassesThenEndsWithStatus3)
{
    atexit(endWithStatus3);
}

// 256 keeps no bit in a Linux status of 8.
void endWithStatus256()
{
    ExitProcess(256);
}

TEST(Probe, PassesThenEndsWithStatus256)
{
    atexit(endWithStatus256);
}

// Read at run time, so the compiler cannot see the write through it.
int *volatile nowhere = nullptr;

// The fault ends the process with its code, as it would with no debugger
// to start (Wine starts one, which takes it some 20 s).
LONG WINAPI endProcess(EXCEPTION_POINTERS *)
{
    return EXCEPTION_EXECUTE_HANDLER;
}

void crash()
{
    SetUnhandledExceptionFilter(endProcess);
    *nowhere = 1;
}

TEST(Probe, PassesThenCrashesAtExit)
{
    atexit(crash);
}

// Fails when the marker file that ZYL_PROBE_MARKER names is not there yet,
// and leaves it behind: a second run passes.
TEST(Probe, FailsOnItsFirstRun)
{
    const char *marker = getenv("ZYL_PROBE_MARKER");
    ASSERT_NE(marker, nullptr) << "ZYL_PROBE_MARKER names no file";
    std::wstring path = zyltest::widen(marker);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    bool first = file != INVALID_HANDLE_VALUE;
    if (first)
        CloseHandle(file);
    EXPECT_FALSE(first) << "first run";
}

} // namespace
