// Zylscript on a real console, shared with this test program: the code pages
// it switches and puts back, the title and the flush of pending input. Under
// Wine only a program started from a terminal has a console; without one
// these tests are skipped (ZYL_EXPECT_CONSOLE makes that a failure).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "script_tree.h"

namespace {

using namespace zyltest;
using nlohmann::json;

#define REQUIRE_CONSOLE()                                                                 \
    do {                                                                                  \
        if (GetConsoleCP() == 0) {                                                        \
            if (getenv("ZYL_EXPECT_CONSOLE"))                                             \
                FAIL() << "no console although one was expected";                         \
            GTEST_SKIP() << "no console: run under a terminal";                           \
        }                                                                                 \
    } while (0)

class RealConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree = makeScriptTree("script console");
        savedInput = GetConsoleCP();
        savedOutput = GetConsoleOutputCP();
    }
    void TearDown() override
    {
        if (savedInput)
            SetConsoleCP(savedInput);
        if (savedOutput)
            SetConsoleOutputCP(savedOutput);
    }
    // Different code pages for input and output, so a swap shows.
    void chooseCodePages()
    {
        ASSERT_TRUE(SetConsoleCP(850));
        ASSERT_TRUE(SetConsoleOutputCP(437));
    }
    Tree tree;
    UINT savedInput = 0;
    UINT savedOutput = 0;
};

TEST_F(RealConsole, CodePagesAreUtf8WhileTheLibraryRunsAndPutBackAtExit)
{
    REQUIRE_CONSOLE();
    chooseCodePages();
    RunResult result = runScriptWith(tree, INPUT_NUL, {"-e", "1"});
    EXPECT_EQ(result.status, 0u);
    std::vector<json> calls = libraryCalls(tree);
    ASSERT_EQ(callNames(calls).size(), 6u);
    EXPECT_EQ(calls[0].at("console").at("inputCP"), 850);
    EXPECT_EQ(calls[0].at("console").at("outputCP"), 437);
    for (size_t i = 1; i < calls.size(); i++) {
        EXPECT_EQ(calls[i].at("console").at("inputCP"), 65001) << calls[i].at("call");
        EXPECT_EQ(calls[i].at("console").at("outputCP"), 65001) << calls[i].at("call");
    }
    EXPECT_EQ(GetConsoleCP(), 850u);
    EXPECT_EQ(GetConsoleOutputCP(), 437u);
}

TEST_F(RealConsole, TheVersionMismatchExitPutsTheCodePagesBack)
{
    REQUIRE_CONSOLE();
    chooseCodePages();
    RunResult result = runScriptWith(tree, INPUT_NUL, {"-e", "1"},
                                     {{"ZYL_STANDIN_DLL_VERSION", "4.6.1"}});
    EXPECT_EQ(result.status, 1u);
    EXPECT_EQ(result.err, crlf("Error: ZYL.DLL version does not match\n"));
    std::vector<json> calls = libraryCalls(tree);
    ASSERT_EQ(callNames(calls), (std::vector<std::string>{"Zyl_is_redirection_tty", "getDLLVersion"}));
    EXPECT_EQ(calls[1].at("console").at("inputCP"), 65001);
    EXPECT_EQ(calls[1].at("console").at("outputCP"), 65001);
    EXPECT_EQ(GetConsoleCP(), 850u);
    EXPECT_EQ(GetConsoleOutputCP(), 437u);
}

// Key presses waiting in the console's input buffer.
void typeAhead(HANDLE input, int keys)
{
    std::vector<INPUT_RECORD> events((size_t)keys);
    for (INPUT_RECORD &event : events) {
        event = {};
        event.EventType = KEY_EVENT;
        event.Event.KeyEvent.bKeyDown = TRUE;
        event.Event.KeyEvent.wRepeatCount = 1;
        event.Event.KeyEvent.uChar.UnicodeChar = L'x';
    }
    DWORD written = 0;
    WriteConsoleInputW(input, events.data(), (DWORD)events.size(), &written);
}

// The console's input, with nothing pending; INVALID_HANDLE_VALUE when it
// cannot be opened.
HANDLE emptiedConsoleInput()
{
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (input != INVALID_HANDLE_VALUE)
        FlushConsoleInputBuffer(input);
    return input;
}

DWORD pendingInput(HANDLE input)
{
    DWORD events = 0;
    GetNumberOfConsoleInputEvents(input, &events);
    return events;
}

TEST_F(RealConsole, AnInteractiveRunFlushesTypedAheadInputAndSetsTheTitle)
{
    REQUIRE_CONSOLE();
    HANDLE input = emptiedConsoleInput();
    ASSERT_NE(input, INVALID_HANDLE_VALUE);
    typeAhead(input, 3);
    ASSERT_EQ(pendingInput(input), 3u);
    SetConsoleTitleA("before the run");

    RunResult result = runScriptWith(tree, INPUT_CONSOLE, {"s.Zyl"},
                                     {{"ZYL_STANDIN_INTERACTIVE", "1"}});
    EXPECT_EQ(result.status, 0u);
    std::vector<json> calls = libraryCalls(tree);
    ASSERT_EQ(callNames(calls),
              (std::vector<std::string>{"Zyl_is_redirection_tty", "getDLLVersion", "cmdlineoptions",
                                        "GA_initapp", "readconsolecfg", "gl_hist_init",
                                        "saveConsoleTitle", "Zylf_mainloop"}));
    EXPECT_EQ(calls[1].at("console").at("pendingInput"), 3); // before the flush
    EXPECT_EQ(calls[2].at("console").at("pendingInput"), 0);
    EXPECT_EQ(calls[6].at("console").at("title"), "before the run");
    EXPECT_EQ(calls[7].at("console").at("title"), "Zylterm");
    EXPECT_EQ(pendingInput(input), 0u);
    CloseHandle(input);
}

TEST_F(RealConsole, ANonInteractiveRunKeepsTheTitleAndFlushesOnlyItsStandardInput)
{
    REQUIRE_CONSOLE();
    HANDLE input = emptiedConsoleInput();
    ASSERT_NE(input, INVALID_HANDLE_VALUE);
    typeAhead(input, 2);
    SetConsoleTitleA("kept");

    // Standard input on NUL: a character device, but not the console.
    RunResult result = runScriptWith(tree, INPUT_NUL, {"s.Zyl"});
    EXPECT_EQ(result.status, 0u);
    std::vector<json> calls = libraryCalls(tree);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().at("call"), "Zylf_mainloop");
    EXPECT_EQ(calls.back().at("console").at("title"), "kept");
    EXPECT_EQ(pendingInput(input), 2u);
    FlushConsoleInputBuffer(input);
    CloseHandle(input);
}

} // namespace
