// A front end killed at any moment of its child's start, before, while and
// just after the child is created, leaves nothing of its tree behind, running
// or suspended, on every route; the next batch run on the same files works.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"
#include "process_tree.h"
#include "script_tree.h"
#include "wine_states.h"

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
// its child has written its record (in at most longestStart ms) or its front
// end has ended by itself, whichever comes first.
struct Kill {
    int afterMs = 0;         // when it was killed
    bool childRan = false;   // the child wrote its record before
    bool endedAlone = false; // the front end had ended before the kill
    DWORD status = 0;        // and its status then
    std::string err;         // what a measuring run's front end wrote
    LeftOfRun processes;
    std::vector<ThreadlessProcess> threadless;
    std::vector<UnixProcess> lostStarts;
};

// The Linux processes of the tree's programs that outlive the run's Windows
// processes by more than a bounded while, less those that are the Linux
// side of a thread-less process: Wine's lost starts, unless seen before.
std::vector<UnixProcess> lostStartsOf(const Tree &tree, size_t threadless,
                                      std::set<unsigned long> *seen)
{
    std::vector<UnixProcess> lingering;
    for (int i = 0; i < 100; i++) {
        lingering.clear();
        for (const UnixProcess &process : unixProcessesBelow({tree.root}))
            if (!seen->count(process.pid))
                lingering.push_back(process);
        if (lingering.size() <= threadless)
            return {};
        Sleep(50);
    }
    for (const UnixProcess &process : lingering)
        seen->insert(process.pid);
    lingering.erase(lingering.begin(), lingering.begin() + (ptrdiff_t)threadless);
    return lingering;
}

Kill killRun(const Staging &staging, const std::string &line, const EnvChanges &env,
             const std::string &child, int delay, std::set<unsigned long> *seenLostStarts)
{
    clearLog(staging.tree);
    std::set<DWORD> threadlessBefore = threadlessIds();
    ULONGLONG since = now();
    ULONGLONG start = GetTickCount64();
    // A measuring run's streams go to a file, so that a front end that
    // ends by itself says why.
    std::string errFile = staging.tree.root + "\\front end streams.txt";
    HANDLE frontEnd;
    if (delay >= 0) {
        frontEnd = startLine(staging.tree, line, env, staging.input);
        Sleep((DWORD)delay);
    } else {
        SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
        HANDLE streams = CreateFileW(widen(errFile).c_str(), GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     &inheritable, CREATE_ALWAYS, 0, NULL);
        frontEnd = startLineWritingTo(staging.tree, line, env, streams, staging.input);
        CloseHandle(streams);
        while (!childRan(staging.tree, child) && GetTickCount64() - start < longestStart &&
               WaitForSingleObject(frontEnd, 1) == WAIT_TIMEOUT) {
        }
    }
    Kill kill;
    kill.afterMs = (int)(GetTickCount64() - start);
    kill.endedAlone = WaitForSingleObject(frontEnd, 0) == WAIT_OBJECT_0;
    if (kill.endedAlone)
        GetExitCodeProcess(frontEnd, &kill.status);
    TerminateProcess(frontEnd, 1);
    WaitForSingleObject(frontEnd, INFINITE);
    kill.processes = processesLeft(frontEnd, staging.tree.root, since);
    kill.threadless =
        threadlessProcesses({staging.tree.root}, {GetProcessId(frontEnd)}, threadlessBefore);
    CloseHandle(frontEnd);
    kill.lostStarts = lostStartsOf(staging.tree, kill.threadless.size(), seenLostStarts);
    kill.childRan = childRan(staging.tree, child);
    if (delay < 0)
        kill.err = readFile(errFile);
    return kill;
}

// The tree below the prefix's temporary folder, as wine-prefix.sh names it.
std::string treeInTemp(const Tree &tree)
{
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    std::string base = narrow(std::wstring(temp, length));
    std::string relative = tree.root.compare(0, base.size(), base) == 0 ? tree.root.substr(base.size())
                                                                          : tree.root;
    for (char &c : relative)
        if (c == '\\')
            c = '/';
    return relative;
}

// Counts the Wine states a kill met in the build's files, the thread-less
// processes with the tree they hold, which the suite's clean-up reports
// apart; returns how many it met.
int countWineStates(const KillRoute &route, const Staging &staging, const Kill &kill)
{
    for (const ThreadlessProcess &process : kill.threadless) {
        std::cout << route.name << ": killed after " << kill.afterMs
                  << " ms, Wine left a process without a thread (" << process.pid << ", parent "
                  << process.parent << ")" << (process.holds.empty() ? "" : " holding ")
                  << process.holds << "; the kill is made again on a fresh tree\n";
        appendToCountFile(L"ZYL_TEST_THREADLESS_LOG",
                          treeInTemp(staging.tree) + "\t" + route.name + "\tprocess " +
                              std::to_string(process.pid));
    }
    for (const UnixProcess &process : kill.lostStarts) {
        std::cout << route.name << ": killed after " << kill.afterMs
                  << " ms, Wine lost the start of " << process.program << " (Linux process "
                  << process.pid << ", parent " << process.parent
                  << "); the kill is made again on a fresh tree\n";
        appendToCountFile(L"ZYL_TEST_LOST_STARTS_LOG",
                          treeInTemp(staging.tree) + "\t" + route.name + "\tLinux process " +
                              std::to_string(process.pid));
    }
    return (int)(kill.threadless.size() + kill.lostStarts.size());
}

class StartKill : public ::testing::TestWithParam<KillRoute> {};

TEST_P(StartKill, LeavesNoProcessOfTheTree)
{
    const KillRoute &route = GetParam();
    Staging staging = stage(route);
    Strings args(route.args.begin() + (route.script ? 0 : 1), route.args.end());
    EnvChanges env = staging.env;
    // Long enough that only the job can have ended a child.
    env["ZYL_STANDIN_SLEEP_MS"] = "120000";
    int kills = 0, childRuns = 0, left = 0, strays = 0, wineStates = 0;
    std::set<unsigned long> seenLostStarts;
    std::string measured;
    // A kill that met one of Wine's states is made once more, on a fresh
    // tree: the state can hold the old one's files.
    auto killOnce = [&](int delay) {
        Kill kill = killRun(staging, commandLine(staging.program, args), env, route.child, delay,
                            &seenLostStarts);
        int met = countWineStates(route, staging, kill);
        wineStates += met;
        for (int again = 0; again < met; again++) {
            staging = stage(route);
            kill = killRun(staging, commandLine(staging.program, args), env, route.child, delay,
                           &seenLostStarts);
            wineStates += countWineStates(route, staging, kill);
            if (kill.threadless.empty() && kill.lostStarts.empty())
                break;
        }
        return kill;
    };
    for (int round = 0; round < rounds; round++) {
        Kill timing = killOnce(-1);
        ASSERT_FALSE(timing.endedAlone && !timing.childRan)
            << "the front end ended with status " << timing.status << " after " << timing.afterMs
            << " ms, before its child wrote a record; what it wrote (standard output and error):\n"
            << timing.err;
        ASSERT_TRUE(timing.childRan)
            << "the child wrote no record within " << longestStart << " ms";
        int untilChild = timing.afterMs;
        measured += (round ? ", " : "") + std::to_string(untilChild);
        for (int i = 0; i <= killsPerRound; i++) {
            // The round's first kill is the measuring run itself.
            Kill kill = i == 0 ? timing
                               : killOnce((i - 1) * untilChild * 5 / 4 / (killsPerRound - 1));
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
              << " processes left; " << strays << " processes of starts that failed under load; "
              << wineStates << " of Wine's states met\n";
    EXPECT_TRUE(wineStatesWithinBound(wineStates, kills))
        << wineStates << " of Wine's states (thread-less processes, lost starts) in " << kills
        << " kills: more than one per 200";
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
