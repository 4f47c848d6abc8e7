// The console work of the start-up, followed through a replaced call table:
// a plain child under Wine has no console to observe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_calls.h"

namespace {

std::vector<std::string> calls;
UINT processCodePage;
UINT inputCodePage;
UINT outputCodePage;
int standardInputIsDevice;
void (*registered)(void);
HANDLE const fakeInput = (HANDLE)0x1234;

UINT WINAPI fakeGetACP(void)
{
    calls.push_back("GetACP");
    return processCodePage;
}
UINT WINAPI fakeGetConsoleCP(void)
{
    calls.push_back("GetConsoleCP");
    return inputCodePage;
}
UINT WINAPI fakeGetConsoleOutputCP(void)
{
    calls.push_back("GetConsoleOutputCP");
    return outputCodePage;
}
BOOL WINAPI fakeSetConsoleCP(UINT codePage)
{
    calls.push_back("SetConsoleCP " + std::to_string(codePage));
    return inputCodePage != 0;
}
BOOL WINAPI fakeSetConsoleOutputCP(UINT codePage)
{
    calls.push_back("SetConsoleOutputCP " + std::to_string(codePage));
    return outputCodePage != 0;
}
int fakeAtExit(void (*handler)(void))
{
    calls.push_back("atexit");
    registered = handler;
    return 0;
}
int fakeIsATTY(int descriptor)
{
    calls.push_back("isatty " + std::to_string(descriptor));
    return standardInputIsDevice;
}
HANDLE WINAPI fakeGetStdHandle(DWORD which)
{
    calls.push_back(which == STD_INPUT_HANDLE ? "GetStdHandle input" : "GetStdHandle other");
    return fakeInput;
}
BOOL WINAPI fakeFlush(HANDLE input)
{
    calls.push_back(input == fakeInput ? "FlushConsoleInputBuffer input" : "FlushConsoleInputBuffer other");
    return TRUE;
}
BOOL WINAPI fakeSetTitle(LPCSTR title)
{
    calls.push_back(std::string("SetConsoleTitleA ") + title);
    return TRUE;
}

const ConsoleCalls fakeCalls = {
    fakeGetACP,  fakeGetConsoleCP, fakeGetConsoleOutputCP, fakeSetConsoleCP, fakeSetConsoleOutputCP,
    fakeAtExit,  fakeIsATTY,       fakeGetStdHandle,       fakeFlush,        fakeSetTitle,
};

class ConsoleCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        consoleCalls = &fakeCalls;
        calls.clear();
        registered = nullptr;
    }
    void TearDown() override { consoleCalls = &platformConsoleCalls; }
};

using Calls = std::vector<std::string>;

TEST_F(ConsoleCallsTest, UnderUtf8TheRestoreIsRegisteredFirstAndPutsBackEachCodePage)
{
    processCodePage = CP_UTF8;
    inputCodePage = 850;
    outputCodePage = 437;
    useUtf8Console();
    EXPECT_EQ(calls, (Calls{"GetACP", "atexit", "GetConsoleCP", "GetConsoleOutputCP",
                            "SetConsoleOutputCP 65001", "SetConsoleCP 65001"}));
    ASSERT_EQ(registered, restoreConsoleCodePages);
    calls.clear();
    registered();
    EXPECT_EQ(calls, (Calls{"SetConsoleCP 850", "SetConsoleOutputCP 437"}));
}

TEST_F(ConsoleCallsTest, OtherProcessCodePagesLeaveTheConsoleAlone)
{
    for (UINT codePage : {1252u, 437u, 0u}) {
        calls.clear();
        processCodePage = codePage;
        useUtf8Console();
        EXPECT_EQ(calls, (Calls{"GetACP"})) << codePage;
        EXPECT_EQ(registered, nullptr);
    }
}

TEST_F(ConsoleCallsTest, ASavedZeroIsNotRestored)
{
    processCodePage = CP_UTF8;
    const std::pair<UINT, UINT> saved[] = {{0, 0}, {0, 437}, {850, 0}};
    const Calls restored[] = {{}, {"SetConsoleOutputCP 437"}, {"SetConsoleCP 850"}};
    for (size_t i = 0; i < 3; i++) {
        inputCodePage = saved[i].first;
        outputCodePage = saved[i].second;
        useUtf8Console();
        calls.clear();
        restoreConsoleCodePages();
        EXPECT_EQ(calls, restored[i]) << i;
    }
}

TEST_F(ConsoleCallsTest, PendingInputIsFlushedOnlyFromACharacterDevice)
{
    standardInputIsDevice = 64;
    flushPendingConsoleInput();
    EXPECT_EQ(calls, (Calls{"isatty 0", "GetStdHandle input", "FlushConsoleInputBuffer input"}));
    calls.clear();
    standardInputIsDevice = 0;
    flushPendingConsoleInput();
    EXPECT_EQ(calls, (Calls{"isatty 0"}));
}

TEST_F(ConsoleCallsTest, TheTitleIsZylterm)
{
    showFrontEndTitle();
    EXPECT_EQ(calls, (Calls{"SetConsoleTitleA Zylterm"}));
}

} // namespace
