// A front end killed at any moment of its child's start, before, while and
// just after the child is created, leaves nothing of its tree behind, running
// or suspended, on every route; the next batch run on the same files works.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"
#include "process_tree.h"
#include "script_tree.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

// The kills on a route, spread evenly from 0 ms to a quarter past the time
// its child took to write its record in a run left alone.
const int killsPerRoute = 45;

struct KillRoute {
    const char *name;
    bool script;        // a Zylscript tree rather than the dispatcher's
    Strings args;       // the dispatcher tree's program first, then its arguments
    const char *child;  // the program whose record shows the child ran
};

void PrintTo(const KillRoute &route, std::ostream *out)
{
    *out << route.name;
}

struct Staging {
    Tree tree;
    std::string program;
    EnvChanges env;
    InputKind input = INPUT_NUL;
    std::string zylcmd;
};

// Read as text: a child killed while it wrote leaves half a record.
bool childRan(const Tree &tree, const std::string &program)
{
    return fileExists(tree.log) &&
           readFile(tree.log).find("{\"program\":\"" + program + "\"") != std::string::npos;
}

Staging stage(const KillRoute &route)
{
    Staging run;
    if (route.script) {
        run.tree = makeScriptTree("start kill");
        run.program = scriptProgram(run.tree);
        run.env = {{"ZYL_STANDIN_REDIRECTION_TTY_0", "1"},
                   {"ZYL_STANDIN_REDIRECTION_TTY_1", "1"},
                   {"PATH", pathWithAdapter(run.tree)}};
        // A relaunch needs standard input to be a pipe.
        run.input = INPUT_PIPE;
        return run;
    }
    Staged staged = stageDispatchTree("start kill");
    writeFile(staged.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
    writeFile(staged.tree.root + "\\s.Zyl", "1\n");
    run.tree = staged.tree;
    run.env = staged.env;
    run.zylcmd = staged.zylcmd;
    const std::string &first = route.args.empty() ? "" : route.args[0];
    run.program = first == "launcher" ? staged.launcher : first == "Zyl" ? staged.zyl : staged.zylcmd;
    return run;
}

// How long a run left alone takes until its child has written its record; 0
// when it does not within a bounded wait. The run is then ended.
int millisecondsUntilChild(const Staging &staging, const std::string &line, const EnvChanges &env,
                           const std::string &child)
{
    DeleteFileW(widen(staging.tree.log).c_str());
    ULONGLONG since = now();
    ULONGLONG start = GetTickCount64();
    HANDLE frontEnd = startLine(staging.tree, line, env, staging.input);
    int elapsed = 0;
    while (!elapsed && GetTickCount64() - start < 20000) {
        if (childRan(staging.tree, child))
            elapsed = (int)(GetTickCount64() - start);
        Sleep(1);
    }
    TerminateProcess(frontEnd, 1);
    WaitForSingleObject(frontEnd, INFINITE);
    processesLeft(frontEnd, staging.tree.root, since);
    CloseHandle(frontEnd);
    return elapsed;
}

class StartKill : public ::testing::TestWithParam<KillRoute> {};

TEST_P(StartKill, LeavesNoProcessOfTheTree)
{
    const KillRoute &route = GetParam();
    Staging staging = stage(route);
    Strings args(route.args.begin() + (route.script ? 0 : 1), route.args.end());
    std::string line = commandLineOf(staging.program, args);
    EnvChanges env = staging.env;
    // Long enough that only the job can have ended a child.
    env["ZYL_STANDIN_SLEEP_MS"] = "120000";
    int untilChild = millisecondsUntilChild(staging, line, env, route.child);
    ASSERT_GT(untilChild, 0) << "the child never ran";
    int kills = 0, childRuns = 0, left = 0, strays = 0;
    for (int i = 0; i < killsPerRoute; i++) {
        int delay = i * untilChild * 5 / 4 / (killsPerRoute - 1);
        DeleteFileW(widen(staging.tree.log).c_str());
        ULONGLONG since = now();
        HANDLE frontEnd = startLine(staging.tree, line, env, staging.input);
        Sleep((DWORD)delay);
        TerminateProcess(frontEnd, 1);
        WaitForSingleObject(frontEnd, INFINITE);
        LeftOfRun processes = processesLeft(frontEnd, staging.tree.root, since);
        CloseHandle(frontEnd);
        kills++;
        childRuns += childRan(staging.tree, route.child);
        left += (int)processes.left.size();
        strays += (int)processes.strays.size();
        EXPECT_TRUE(processes.left.empty())
            << "killed after " << delay << " ms: " << describe(processes.left);
    }
    std::cout << route.name << ": child after " << untilChild << " ms; " << kills << " kills, the child ran before " << childRuns
              << " of them, " << left << " processes left; " << strays
              << " processes of starts that failed under load\n";
    // Some kills must have come before the child ran and some after, or the
    // spread missed the start.
    EXPECT_GT(childRuns, 0);
    EXPECT_LT(childRuns, kills);
    if (!staging.zylcmd.empty() && args.size() == 2 && args[0] == "BATCH") {
        RunResult next = zyltest::run(staging.tree, staging.zylcmd, args, staging.env);
        EXPECT_EQ(next.status, 0u) << next.err;
    }
    removeTree(staging.tree);
}

// The first argument names the program of the dispatcher's tree.
const KillRoute killRoutes[] = {
    {"launcher", false, {"launcher", "--vanilla"}, "Zylterm.exe"},
    {"Zyl", false, {"Zyl", "--vanilla"}, "Zylterm.exe"},
    {"CMD row", false, {"Zyl", "CMD", "build", "pkg"}, "Zylterm.exe"},
    {"BATCH", false, {"Zylcmd", "BATCH", "s.Zyl"}, "Zylterm.exe"},
    {"fallback program", false, {"Zylcmd", "zyltool", "a"}, "zyltool.exe"},
    {"batch script", false, {"Zylcmd", "zylbat", "a"}, "zyltool.exe"},
    {"relaunch", true, {"s.Zyl"}, "Zylterm.exe"},
};

std::string routeName(const ::testing::TestParamInfo<KillRoute> &info)
{
    std::string name;
    for (const char *p = info.param.name; *p; p++)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Routes, StartKill, ::testing::ValuesIn(killRoutes), routeName);

} // namespace
