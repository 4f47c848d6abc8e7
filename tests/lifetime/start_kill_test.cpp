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

// The kills on a route come in rounds. Each round starts with a run that is
// killed as soon as its child has written its record, which measures how
// long the child's start takes on the machine as it is at that moment; the
// round's other kills are spread evenly from 0 ms to a quarter past that
// time. A loaded machine slows down and speeds up while the test runs, so a
// spread measured once would miss the start.
const int rounds = 5;
const int killsPerRound = 9;
// How long a run left alone may take until its child has written its record.
const ULONGLONG longestStart = 120000;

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

// A run that is killed after `delay` ms, or with `delay` negative as soon as
// its child has written its record (in at most longestStart ms).
struct Kill {
    int afterMs = 0;         // when it was killed
    bool childRan = false;   // the child wrote its record before
    LeftOfRun processes;
};

Kill killRun(const Staging &staging, const std::string &line, const EnvChanges &env,
             const std::string &child, int delay)
{
    clearLog(staging.tree);
    ULONGLONG since = now();
    ULONGLONG start = GetTickCount64();
    HANDLE frontEnd = startLine(staging.tree, line, env, staging.input);
    if (delay >= 0)
        Sleep((DWORD)delay);
    else
        while (!childRan(staging.tree, child) && GetTickCount64() - start < longestStart)
            Sleep(1);
    Kill kill;
    kill.afterMs = (int)(GetTickCount64() - start);
    TerminateProcess(frontEnd, 1);
    WaitForSingleObject(frontEnd, INFINITE);
    kill.processes = processesLeft(frontEnd, staging.tree.root, since);
    CloseHandle(frontEnd);
    kill.childRan = childRan(staging.tree, child);
    return kill;
}

class StartKill : public ::testing::TestWithParam<KillRoute> {};

TEST_P(StartKill, LeavesNoProcessOfTheTree)
{
    const KillRoute &route = GetParam();
    Staging staging = stage(route);
    Strings args(route.args.begin() + (route.script ? 0 : 1), route.args.end());
    std::string line = commandLine(staging.program, args);
    EnvChanges env = staging.env;
    // Long enough that only the job can have ended a child.
    env["ZYL_STANDIN_SLEEP_MS"] = "120000";
    int kills = 0, childRuns = 0, left = 0, strays = 0;
    std::string measured;
    for (int round = 0; round < rounds; round++) {
        Kill timing = killRun(staging, line, env, route.child, -1);
        ASSERT_TRUE(timing.childRan)
            << "the child wrote no record within " << longestStart << " ms";
        int untilChild = timing.afterMs;
        measured += (round ? ", " : "") + std::to_string(untilChild);
        for (int i = 0; i <= killsPerRound; i++) {
            // The round's first kill is the measuring run itself.
            Kill kill = i == 0 ? timing
                               : killRun(staging, line, env, route.child,
                                         (i - 1) * untilChild * 5 / 4 / (killsPerRound - 1));
            kills++;
            childRuns += kill.childRan;
            left += (int)kill.processes.left.size();
            strays += (int)kill.processes.strays.size();
            EXPECT_TRUE(kill.processes.left.empty())
                << "killed after " << kill.afterMs << " ms: " << describe(kill.processes.left);
        }
    }
    std::cout << route.name << ": child after " << measured << " ms; " << kills
              << " kills, the child ran before " << childRuns << " of them, " << left
              << " processes left; " << strays << " processes of starts that failed under load\n";
    // Some kills must have come before the child ran and some after, or the
    // spread missed the start.
    EXPECT_GT(childRuns, 0) << "no kill came after the child had started";
    EXPECT_LT(childRuns, kills)
        << "no kill came before the child started, not even one at 0 ms: the front end's child "
           "ran before it could be killed";
    if (!staging.zylcmd.empty() && args.size() == 2 && args[0] == "BATCH") {
        RunResult next = zyltest::run(staging.tree, staging.zylcmd, args, staging.env);
        EXPECT_EQ(next.status, 0u) << next.err;
    }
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
