// A front end that is killed while its child runs takes the child with it,
// on every route; a child's own children, and a normal end, are left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"
#include "process_tree.h"
#include "script_tree.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

// Long enough that only the job can have ended it.
const char *const longSleep = "120000";

HANDLE openProcess(const nlohmann::json &record)
{
    return OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, record.at("pid").get<DWORD>());
}

void killProcess(HANDLE process)
{
    TerminateProcess(process, 1);
    CloseHandle(process);
}

// Whether the process ends within a bounded wait; ends it either way.
bool endsSoon(HANDLE process)
{
    bool ended = WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    killProcess(process);
    return ended;
}

// Whether the process is still running a short while later; ends it.
bool stillRunning(HANDLE process)
{
    bool running = WaitForSingleObject(process, 500) == WAIT_TIMEOUT;
    killProcess(process);
    return running;
}

struct Route {
    const char *name;
    std::string program;
    Strings args;
    std::string child; // the program whose record shows the child runs
};

TEST(ChildLifetime, AKilledFrontEndLeavesNoChildRunning)
{
    Staged staged = stageDispatchTree("lifetime");
    writeFile(staged.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
    writeFile(staged.tree.root + "\\s.Zyl", "1\n");
    const Route routes[] = {
        {"launcher", staged.launcher, {"--vanilla"}, "Zylterm.exe"},
        {"Zyl without CMD", staged.zyl, {"--vanilla"}, "Zylterm.exe"},
        {"a CMD row", staged.zyl, {"CMD", "build", "pkg"}, "Zylterm.exe"},
        {"BATCH", staged.zylcmd, {"BATCH", "s.Zyl"}, "Zylterm.exe"},
        {"a fallback program", staged.zylcmd, {"zyltool", "a"}, "zyltool.exe"},
        {"a batch script", staged.zylcmd, {"zylbat", "a"}, "zyltool.exe"},
    };
    EnvChanges env = staged.env;
    env["ZYL_STANDIN_SLEEP_MS"] = longSleep;
    for (const Route &route : routes) {
        clearLog(staged.tree);
        HANDLE frontEnd = startLine(staged.tree, commandLine(route.program, route.args), env);
        std::optional<nlohmann::json> child = waitForRecord(staged.tree, route.child);
        ASSERT_TRUE(child) << route.name;
        HANDLE childProcess = openProcess(*child);
        ASSERT_NE(childProcess, nullptr) << route.name;
        killProcess(frontEnd);
        EXPECT_TRUE(endsSoon(childProcess)) << route.name;
    }
}

TEST(ChildLifetime, AKilledRelaunchTakesTheAdapterAndWhatItRunsWithIt)
{
    Tree tree = makeScriptTree("lifetime relaunch");
    EnvChanges env = {{"ZYL_STANDIN_REDIRECTION_TTY_0", "1"},
                      {"ZYL_STANDIN_REDIRECTION_TTY_1", "1"},
                      {"PATH", pathWithAdapter(tree)},
                      {"ZYL_STANDIN_SLEEP_MS", longSleep}};
    ULONGLONG since = now();
    // A relaunch needs standard input to be a pipe, as in a redirection terminal.
    HANDLE frontEnd =
        startLine(tree, commandLine(scriptProgram(tree), {"s.Zyl"}), env, INPUT_PIPE);
    std::optional<nlohmann::json> adapter;
    std::optional<nlohmann::json> frontEndChild = waitForRecord(tree, "Zylterm.exe");
    for (const nlohmann::json &record : programRecords(tree))
        if (record.at("program") == "winpty.exe" && argvOf(record).size() > 2)
            adapter = record;
    ASSERT_TRUE(frontEndChild);
    ASSERT_TRUE(adapter);
    HANDLE adapterProcess = openProcess(*adapter);
    HANDLE grandchild = openProcess(*frontEndChild);
    TerminateProcess(frontEnd, 1);
    WaitForSingleObject(frontEnd, INFINITE);
    EXPECT_TRUE(endsSoon(adapterProcess));
    // The console front end the adapter runs is ours to end as well.
    EXPECT_TRUE(endsSoon(grandchild));
    LeftOfRun left = processesLeft(frontEnd, tree.root, since);
    EXPECT_TRUE(left.left.empty()) << describe(left.left);
    CloseHandle(frontEnd);
}

TEST(ChildLifetime, AChildsOwnChildOutlivesANormalEnd)
{
    Staged staged = stageDispatchTree("lifetime grandchild");
    EnvChanges env = staged.env;
    env["ZYL_STANDIN_SPAWN"] = quoteArgument(staged.tools + "\\perl.exe");
    env["ZYL_STANDIN_SPAWN_SLEEP_MS"] = longSleep;
    for (const Strings &args : {Strings{"zyltool"}, Strings{"build", "pkg"}}) {
        clearLog(staged.tree);
        RunResult result = run(staged.tree, staged.zylcmd, args, env);
        EXPECT_EQ(result.status, 0u) << args[0];
        std::optional<nlohmann::json> grandchild = waitForRecord(staged.tree, "perl.exe");
        ASSERT_TRUE(grandchild) << args[0];
        HANDLE process = openProcess(*grandchild);
        ASSERT_NE(process, nullptr);
        EXPECT_TRUE(stillRunning(process)) << args[0];
    }
}

TEST(ChildLifetime, AChildsOwnChildOutlivesAKilledFrontEnd)
{
    Staged staged = stageDispatchTree("lifetime breakaway");
    EnvChanges env = staged.env;
    env["ZYL_STANDIN_SLEEP_MS"] = longSleep;
    env["ZYL_STANDIN_SPAWN"] = quoteArgument(staged.tools + "\\perl.exe");
    env["ZYL_STANDIN_SPAWN_SLEEP_MS"] = longSleep;
    HANDLE frontEnd = startLine(staged.tree, commandLine(staged.zylcmd, {"zyltool"}), env);
    std::optional<nlohmann::json> child = waitForRecord(staged.tree, "zyltool.exe");
    std::optional<nlohmann::json> grandchild = waitForRecord(staged.tree, "perl.exe");
    ASSERT_TRUE(child);
    ASSERT_TRUE(grandchild);
    HANDLE childProcess = openProcess(*child);
    HANDLE grandchildProcess = openProcess(*grandchild);
    killProcess(frontEnd);
    EXPECT_TRUE(endsSoon(childProcess));
    // The viewer a program opens, or the interpreter's own workers, are not
    // the front end's to end.
    EXPECT_TRUE(stillRunning(grandchildProcess));
}

} // namespace
