// An interrupt typed at the console while a child runs that handles it and
// carries on: the child finishes its work on every route. A front end
// without the interrupt shield ends by the console's default handling, and
// its child is no longer killed with it; a shielded one waits and passes the
// child's status on. Only a program started from a terminal has a console
// under Wine; without one these tests are skipped (ZYL_EXPECT_CONSOLE makes
// that a failure).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <ostream>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"
#include "script_tree.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

const DWORD childStatus = 7;
// The status of a process the default handling ends is the platform's
// (0xC000013A on Windows; Wine gives 0): a witness, a plain process on the
// same console, shows it.
const DWORD witnessSleep = 120000;

struct InterruptRoute {
    const char *name;
    bool script;    // a Zylscript tree (relaunched) rather than the dispatcher's
    Strings args;   // the dispatcher tree's program first, then its arguments
    const char *child;
    bool shielded;
};

void PrintTo(const InterruptRoute &route, std::ostream *out)
{
    *out << route.name;
}

// This process shares the console with the front end and must outlive the
// interrupt it sends.
BOOL WINAPI keepTheTest(DWORD event)
{
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

bool waitForText(const std::string &path, const std::string &text, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (fileExists(path) && readFile(path).find(text) != std::string::npos)
            return true;
        Sleep(10);
    }
    return false;
}

class Interrupt : public ::testing::TestWithParam<std::tuple<InterruptRoute, DWORD>> {};

TEST_P(Interrupt, TheChildThatTakesItFinishesItsWork)
{
    if (GetConsoleCP() == 0) {
        if (getenv("ZYL_EXPECT_CONSOLE"))
            FAIL() << "no console although one was expected";
        GTEST_SKIP() << "no console: run under a terminal";
    }
    const InterruptRoute &route = std::get<0>(GetParam());
    DWORD event = std::get<1>(GetParam());
    ASSERT_TRUE(SetConsoleCtrlHandler(keepTheTest, TRUE));

    Tree tree;
    std::string program;
    EnvChanges env;
    InputKind input = INPUT_NUL;
    Strings args = route.args;
    if (route.script) {
        tree = makeScriptTree("interrupt");
        program = scriptProgram(tree);
        env = {{"ZYL_STANDIN_REDIRECTION_TTY_0", "1"},
               {"ZYL_STANDIN_REDIRECTION_TTY_1", "1"},
               {"PATH", pathWithAdapter(tree)}};
        input = INPUT_PIPE;
    } else {
        Staged staged = stageDispatchTree("interrupt");
        writeFile(staged.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
        writeFile(staged.tree.root + "\\s.Zyl", "1\n");
        tree = staged.tree;
        env = staged.env;
        program = args[0] == "launcher" ? staged.launcher
                  : args[0] == "Zyl"    ? staged.zyl
                                        : staged.zylcmd;
        args.erase(args.begin());
    }
    std::string marker = tree.root + "\\work done.txt";
    env["ZYL_STANDIN_TAKE_INTERRUPTS"] = "1";
    env["ZYL_STANDIN_MARKER"] = marker;
    env["ZYL_STANDIN_SLEEP_MS"] = "2000";
    env["ZYL_STANDIN_STATUS"] = std::to_string(childStatus);

    placeProgram(tree, "witness\\witness.exe", "zylrecorder");
    HANDLE witness = startLine(tree, quoteArgument(tree.root + "\\witness\\witness.exe"),
                               {{"ZYL_STANDIN_SLEEP_MS", std::to_string(witnessSleep)}});
    HANDLE frontEnd = startLine(tree, commandLine(program, args), env, input);
    // The child's handler is in place before it writes its record.
    bool childRuns =
        waitForText(tree.log, "{\"program\":\"" + std::string(route.child) + "\"", 20000) &&
        waitForText(tree.log, "{\"program\":\"witness.exe\"", 20000);
    BOOL sent = childRuns && GenerateConsoleCtrlEvent(event, 0);
    DWORD sendError = GetLastError();
    if (!sent) {
        TerminateProcess(witness, 1);
        CloseHandle(witness);
        TerminateProcess(frontEnd, 1);
        WaitForSingleObject(frontEnd, INFINITE);
        CloseHandle(frontEnd);
        ASSERT_TRUE(childRuns) << "the child never ran";
        // Wine's GenerateConsoleCtrlEvent refuses CTRL_BREAK_EVENT (error 6).
        GTEST_SKIP() << "GenerateConsoleCtrlEvent(" << event << ") fails here: error "
                     << sendError;
    }
    ASSERT_EQ(WaitForSingleObject(frontEnd, 20000), WAIT_OBJECT_0);
    // A shielded front end waited for its child; one without the shield
    // ended at once, by the default handling.
    EXPECT_EQ(fileExists(marker), route.shielded);
    DWORD status = 0;
    GetExitCodeProcess(frontEnd, &status);
    CloseHandle(frontEnd);
    EXPECT_EQ(WaitForSingleObject(witness, 20000), WAIT_OBJECT_0);
    DWORD interruptedStatus = 0;
    GetExitCodeProcess(witness, &interruptedStatus);
    CloseHandle(witness);
    EXPECT_NE(interruptedStatus, childStatus);
    EXPECT_EQ(status, route.shielded ? childStatus : interruptedStatus);
    EXPECT_TRUE(waitForText(marker, "interrupts: 1", 20000))
        << (fileExists(marker) ? readFile(marker) : "no marker");
}

// The shield keeps the front end alive, so its child stays tied: a front end
// killed after the interrupt still takes the child with it.
TEST(Interrupt, AShieldedFrontEndKilledAfterItStillTakesItsChild)
{
    if (GetConsoleCP() == 0) {
        if (getenv("ZYL_EXPECT_CONSOLE"))
            FAIL() << "no console although one was expected";
        GTEST_SKIP() << "no console: run under a terminal";
    }
    ASSERT_TRUE(SetConsoleCtrlHandler(keepTheTest, TRUE));
    Staged staged = stageDispatchTree("interrupt tie");
    std::string marker = staged.tree.root + "\\work done.txt";
    EnvChanges env = staged.env;
    env["ZYL_STANDIN_TAKE_INTERRUPTS"] = "1";
    env["ZYL_STANDIN_MARKER"] = marker;
    env["ZYL_STANDIN_SLEEP_MS"] = "4000";
    HANDLE frontEnd = startLine(staged.tree, commandLine(staged.zyl, {"--vanilla"}), env);
    ASSERT_TRUE(waitForText(staged.tree.log, "{\"program\":\"Zylterm.exe\"", 20000));
    DWORD childId = 0;
    for (const nlohmann::json &record : records(staged.tree))
        if (record.value("program", "") == "Zylterm.exe")
            childId = record.at("pid").get<DWORD>();
    HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, childId);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    // Still waiting for its child, which carries on.
    EXPECT_EQ(WaitForSingleObject(frontEnd, 500), (DWORD)WAIT_TIMEOUT);
    TerminateProcess(frontEnd, 1);
    CloseHandle(frontEnd);
    EXPECT_EQ(WaitForSingleObject(child, 2000), WAIT_OBJECT_0);
    CloseHandle(child);
    EXPECT_FALSE(fileExists(marker));
}

const InterruptRoute interruptRoutes[] = {
    {"launcher", false, {"launcher", "--vanilla"}, "Zylterm.exe", true},
    {"launcher with CMD", false, {"launcher", "CMD", "build", "pkg"}, "Zylterm.exe", false},
    {"Zyl", false, {"Zyl", "--vanilla"}, "Zylterm.exe", true},
    {"CMD row", false, {"Zyl", "CMD", "build", "pkg"}, "Zylterm.exe", false},
    {"BATCH", false, {"Zylcmd", "BATCH", "s.Zyl"}, "Zylterm.exe", false},
    {"fallback program", false, {"Zylcmd", "zyltool", "a"}, "zyltool.exe", false},
    {"batch script", false, {"Zylcmd", "zylbat", "a"}, "zyltool.exe", false},
    {"relaunch", true, {"s.Zyl"}, "Zylterm.exe", false},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<InterruptRoute, DWORD>> &info)
{
    std::string name;
    for (const char *p = std::get<0>(info.param).name; *p; p++)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name + (std::get<1>(info.param) == CTRL_C_EVENT ? "_CtrlC" : "_CtrlBreak");
}

INSTANTIATE_TEST_SUITE_P(Routes, Interrupt,
                         ::testing::Combine(::testing::ValuesIn(interruptRoutes),
                                            ::testing::Values((DWORD)CTRL_C_EVENT,
                                                              (DWORD)CTRL_BREAK_EVENT)),
                         caseName);

} // namespace
