// Every fault point a route's clean run passes, killed there and failed
// there, in the test build of the programs (tests/faultbuild): a kill leaves
// no process of the tree, no batch output file that no run wrote, and a
// command that works again at once; a failure ends in its documented
// outcome (the table below), with no process left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "fault_outcomes.h"
#include "harness.h"
#include "process_tree.h"
#include "script_tree.h"
#include "wine_states.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

struct FaultRoute {
    const char *name;
    bool script;       // a Zylscript tree rather than the dispatcher's
    Strings args;      // the dispatcher tree's program first, then its arguments
    bool relaunch;     // Zylscript through the adapter
};

void PrintTo(const FaultRoute &route, std::ostream *out)
{
    *out << route.name;
}

struct Staging {
    Tree tree;
    std::string program;
    EnvChanges env;
    InputKind input = INPUT_NUL;
    std::string output;   // the batch output file, or empty
};

// What a fault point's kill ends its process with.
const DWORD killStatus = 1;
const char outputBefore[] = "an earlier transcript\r\n";
const char childText[] = "the child's transcript";

Staging stage(const FaultRoute &route)
{
    Staging run;
    if (route.script) {
        run.tree = makeScriptTree("fault points");
        placeProgram(run.tree, "bin\\x64\\Zylscript.exe", "Zylscript_fault");
        placeProgram(run.tree, "bin\\Zylscript.exe", "Zyllauncher_fault");
        run.program = scriptProgram(run.tree);
        run.input = INPUT_PIPE;
        if (route.relaunch)
            run.env = {{"ZYL_STANDIN_REDIRECTION_TTY_0", "1"},
                       {"ZYL_STANDIN_REDIRECTION_TTY_1", "1"},
                       {"PATH", pathWithAdapter(run.tree)}};
        return run;
    }
    Staged staged = stageDispatchTree("fault points");
    placeProgram(staged.tree, "bin\\x64\\Zyl.exe", "Zyl_fault");
    placeProgram(staged.tree, "bin\\x64\\Zylcmd.exe", "Zylcmd_fault");
    placeProgram(staged.tree, "bin\\Zyl.exe", "Zyllauncher_fault");
    writeFile(staged.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
    writeFile(staged.tree.root + "\\s.Zyl", "1\n");
    run.tree = staged.tree;
    run.env = staged.env;
    const std::string &first = route.args[0];
    run.program = first == "launcher" ? staged.launcher : first == "Zyl" ? staged.zyl : staged.zylcmd;
    if (route.args.size() > 1 && route.args[1] == "BATCH")
        run.output = staged.tree.root + "\\s.Zylout";
    return run;
}

// A point as a listing names it: the process ("Zylcmd@0"), the call and
// which of its calls in that process.
struct Point {
    std::string process;
    std::string call;
    int n;
    bool afterWait;  // some process of the run had begun to wait for its child
    bool last;       // the clean run's last call of `call` in that process
};

std::string pointName(const Point &point)
{
    return point.process + ":" + point.call + ":" + std::to_string(point.n);
}

// The points to try: of each call in each process its first, second and
// last pass, in the order the run first reached them.
std::vector<Point> pointsToTry(const std::string &listing)
{
    std::istringstream lines(listing);
    std::vector<std::pair<std::string, std::string>> order;
    std::map<std::pair<std::string, std::string>, int> passes;
    std::map<std::pair<std::string, std::string>, std::map<int, bool>> afterWait;
    Point point;
    bool waited = false;
    while (lines >> point.process >> point.call >> point.n) {
        auto key = std::make_pair(point.process, point.call);
        if (!passes.count(key))
            order.push_back(key);
        passes[key] = std::max(passes[key], point.n);
        afterWait[key][point.n] = waited;
        waited = waited || point.call == "WaitForSingleObject";
    }
    std::vector<Point> points;
    for (const auto &key : order) {
        std::set<int> tried = {1, std::min(2, passes[key]), passes[key]};
        for (int n : tried)
            points.push_back({key.first, key.second, n, afterWait[key][n], n == passes[key]});
    }
    return points;
}

std::string programOf(const std::string &process)
{
    return process.substr(0, process.find('@'));
}

// What a run left of its tree once its front end, this process's child, has
// ended. This process stands as the root: its own children are the front
// ends, which have ended, and no other process's.
LeftOfRun leftOfTree(const std::string &root, ULONGLONG since)
{
    return processesLeft(GetCurrentProcess(), root, since);
}

// A run that has not ended after this long waits for nothing: its front
// end ends within seconds at every point (a child left sleeping 120 s
// included), even on a loaded machine.
const DWORD endlessRunMs = 300000;

// Work done in a thread of its own, so that a call that never returns (a
// start that Wine lost, say) is seen and named, not waited for.
struct Pending {
    std::function<void()> work;
    std::string error; // what it threw
};

DWORD WINAPI doPending(void *data)
{
    Pending *pending = (Pending *)data;
    try {
        pending->work();
    } catch (const std::exception &error) {
        pending->error = error.what();
    }
    return 0;
}

// Whether `work` ended within endlessRunMs; what it threw is thrown here.
// Work that has not ended is left to its thread, which then stays blocked
// in a call that no one answers: it must own what it touches.
bool endsInTime(std::function<void()> work)
{
    Pending *pending = new Pending{std::move(work), ""};
    HANDLE thread = CreateThread(NULL, 0, doPending, pending, 0, NULL);
    if (!thread)
        throw std::runtime_error("cannot make a thread for the work");
    bool ended = WaitForSingleObject(thread, endlessRunMs) == WAIT_OBJECT_0;
    CloseHandle(thread);
    if (!ended)
        return false;
    std::string error = pending->error;
    delete pending;
    if (!error.empty())
        throw std::runtime_error(error);
    return true;
}

// What is left of a tree whose run has not ended: the processes Windows
// lists, the Linux processes of its programs and the thread-less processes
// that hold its files.
struct EndlessRun {
    std::vector<KnownProcess> listed;
    std::vector<UnixProcess> linuxSide;
    std::vector<ThreadlessProcess> threadless;
};

// Whether only Wine's states are left: a Linux process of the tree that no
// Windows process stands for is a lost start.
EndlessRun endlessRunOf(const Tree &tree)
{
    return {listedProcessesBelow({tree.root}), unixProcessesBelow({tree.root}),
            threadlessProcesses({tree.root}, {}, {})};
}

bool onlyWineStates(const EndlessRun &endless)
{
    return endless.listed.empty() && (!endless.linuxSide.empty() || !endless.threadless.empty());
}

std::string describe(const EndlessRun &endless)
{
    std::string text;
    for (const KnownProcess &process : endless.listed)
        text += "; running: " + process.image + " (" + std::to_string(process.pid) + ")";
    for (const UnixProcess &process : endless.linuxSide)
        text += "; Linux process " + std::to_string(process.pid) + " of " + process.program +
                ", parent " + std::to_string(process.parent);
    for (const ThreadlessProcess &process : endless.threadless)
        text += "; thread-less process " + std::to_string(process.pid) + " holding " +
                process.holds;
    return text.empty() ? "; no process of the tree, Windows or Linux" : text;
}

// The tree below the prefix's temporary folder, as wine-prefix.sh names it.
std::string treeInTemp(const Tree &tree)
{
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    std::string base = narrow(std::wstring(temp, length));
    std::string relative =
        tree.root.compare(0, base.size(), base) == 0 ? tree.root.substr(base.size()) : tree.root;
    for (char &c : relative)
        if (c == '\\')
            c = '/';
    return relative;
}

class FaultPoints : public ::testing::TestWithParam<FaultRoute> {
protected:
    Staging staging;
    std::string line;
    EnvChanges env;
    int wineStates = 0;

    void SetUp() override
    {
        restage();
    }

    void restage()
    {
        const FaultRoute &route = GetParam();
        staging = stage(route);
        Strings args(route.args.begin() + (route.script ? 0 : 1), route.args.end());
        line = commandLine(staging.program, args);
        env = merged(staging.env, {{"ZYL_STANDIN_STDOUT", childText}});
    }

    void resetOutput()
    {
        if (!staging.output.empty())
            writeFile(staging.output, outputBefore);
    }

    // Runs the line once with `more` over the environment; false, with the
    // test failed, when the run never ended. A run that met only Wine's
    // states is counted as the lifetime tests count them and made once more,
    // on a fresh tree, which `more` is given again to name its files.
    bool runStep(const std::string &step, const std::function<EnvChanges()> &more,
                 RunResult *result)
    {
        for (int attempt = 0;; attempt++) {
            clearLog(staging.tree);
            resetOutput();
            auto run = std::make_shared<RunResult>();
            Tree tree = staging.tree;
            EnvChanges runEnv = merged(env, more());
            std::string runLineText = line;
            InputKind input = staging.input;
            if (endsInTime([=] { *run = runLine(tree, runLineText, runEnv, "", input); })) {
                *result = *run;
                return true;
            }
            EndlessRun endless = endlessRunOf(staging.tree);
            std::string what = step + ": the run had not ended after " +
                               std::to_string(endlessRunMs / 1000) + " s" + describe(endless);
            if (!onlyWineStates(endless) || attempt > 0) {
                ADD_FAILURE() << what;
                return false;
            }
            std::cout << GetParam().name << ": " << what
                      << "; Wine's state, the run is made again on a fresh tree\n";
            for (const UnixProcess &process : endless.linuxSide)
                appendToCountFile(L"ZYL_TEST_LOST_STARTS_LOG",
                                  treeInTemp(staging.tree) + "\t" + GetParam().name +
                                      "\tLinux process " + std::to_string(process.pid));
            for (const ThreadlessProcess &process : endless.threadless)
                appendToCountFile(L"ZYL_TEST_THREADLESS_LOG",
                                  treeInTemp(staging.tree) + "\t" + GetParam().name +
                                      "\tprocess " + std::to_string(process.pid));
            wineStates += (int)(endless.linuxSide.size() + endless.threadless.size());
            restage();
        }
    }

    bool runWith(const std::string &step, const EnvChanges &more, RunResult *result)
    {
        return runStep(step, [more] { return more; }, result);
    }

    // What a run left of its tree (leftOfTree); false, with the test
    // failed, when the look itself never ended.
    bool lookForLeft(const std::string &step, ULONGLONG since, LeftOfRun *left)
    {
        auto found = std::make_shared<LeftOfRun>();
        std::string root = staging.tree.root;
        if (endsInTime([=] { *found = leftOfTree(root, since); })) {
            *left = *found;
            return true;
        }
        ADD_FAILURE() << step << ": the look for processes left had not ended after "
                      << endlessRunMs / 1000 << " s" << describe(endlessRunOf(staging.tree));
        return false;
    }
};

TEST_P(FaultPoints, KilledOrFailedAtEachPoint)
{
    const FaultRoute &route = GetParam();
    RunResult clean;
    auto listFile = [this] { return staging.tree.root + "\\points.txt"; };
    if (!runStep("the clean run", [&] { return EnvChanges{{"ZYL_FAULT_LIST", listFile()}}; },
                 &clean))
        return;
    ASSERT_EQ(clean.status, 0u) << clean.err;
    std::string cleanOutput = staging.output.empty() ? "" : readFile(staging.output);
    std::string listing = readFile(listFile());
    std::vector<Point> points = pointsToTry(listing);
    ASSERT_FALSE(points.empty());
    DeleteFileW(widen(listFile()).c_str());

    ULONGLONG begun = GetTickCount64();
    int kills = 0, failures = 0;
    for (const Point &point : points) {
        SCOPED_TRACE(pointName(point));
        // Killed there: before the wait a child that runs then sleeps long,
        // so that only the job can have ended it; after, one that has ended.
        {
            EnvChanges killed = {{"ZYL_FAULT", pointName(point) + ":kill"}};
            if (!point.afterWait)
                killed["ZYL_STANDIN_SLEEP_MS"] = "120000";
            ULONGLONG since = now();
            RunResult killedRun;
            if (!runWith(pointName(point) + ", killed", killed, &killedRun))
                return;
            // The front end has ended: what is left of the tree lies below
            // its folder or descends from what does.
            LeftOfRun left;
            if (!lookForLeft(pointName(point) + ", killed", since, &left))
                return;
            kills++;
            EXPECT_EQ(killedRun.status, killStatus) << "the kill point was not reached";
            EXPECT_TRUE(left.left.empty()) << "killed: " << describe(left.left);
            if (!staging.output.empty()) {
                std::string output = readFile(staging.output);
                EXPECT_TRUE(output == outputBefore || output == cleanOutput || output.empty())
                    << "killed: the output file holds \"" << output << "\"";
            }
            RunResult again;
            if (!runWith(pointName(point) + ", run again after the kill", {}, &again))
                return;
            EXPECT_EQ(again.status, clean.status) << "run again after the kill: " << again.err;
        }
        // Failed there.
        {
            ULONGLONG since = now();
            RunResult failed;
            if (!runWith(pointName(point) + ", failed", {{"ZYL_FAULT", pointName(point) + ":fail"}},
                         &failed))
                return;
            LeftOfRun left;
            if (!lookForLeft(pointName(point) + ", failed", since, &left))
                return;
            failures++;
            EXPECT_TRUE(left.left.empty()) << "failed: " << describe(left.left);
            std::string output = staging.output.empty() ? "" : readFile(staging.output);
            FaultRun observed = {failed.status, failed.out, failed.err, output,
                                 !records(staging.tree).empty()};
            FaultRun cleanRun = {clean.status, clean.out, clean.err, cleanOutput, true};
            std::string verdict = judgeFailure(route.name, programOf(point.process), point.call,
                                               point.n, point.last, observed, cleanRun, outputBefore);
            EXPECT_EQ(verdict, "") << "failed: status " << failed.status << ", stderr \""
                                   << failed.err << "\"";
            if (!verdict.empty())
                std::cout << "observed|" << route.name << "|" << point.process << "|"
                          << point.call << "|" << point.n << "|" << failed.status << "|"
                          << observed.childRan << "|" << (failed.out == clean.out) << "|"
                          << (output == cleanOutput) << "|" << failed.err << "|" << std::endl;
        }
    }
    if (HasFailure())
        std::cout << "the clean run's fault points:\n" << listing;
    size_t passed = (size_t)std::count(listing.begin(), listing.end(), '\n');
    std::cout << route.name << ": the clean run passes " << passed << " fault points; "
              << points.size() << " tried (" << kills
              << " kills, " << failures << " failures) in "
              << (GetTickCount64() - begun) / 1000 << " s; " << wineStates
              << " of Wine's states met\n";
    EXPECT_TRUE(wineStatesWithinBound(wineStates, kills))
        << wineStates << " of Wine's states (thread-less processes, lost starts) in " << kills
        << " kills: more than one per 200";
}

// A child that runs outside a job, which its front end's end does not end,
// is not left so unsaid: the trace says it.
TEST(FaultTrace, AChildRunningUntiedIsTraced)
{
    Staging staging = stage({"program on PATH", false, {"Zylcmd", "zyltool", "a"}, false});
    std::string line = commandLine(staging.program, {"zyltool", "a"});
    EnvChanges traced = merged(staging.env, {{"ZYL_TRACE", "1"}});
    const std::string untied = "the child runs untied: no job could be made or joined";
    RunResult tied = runLine(staging.tree, line, traced);
    EXPECT_EQ(tied.status, 0u) << tied.err;
    EXPECT_EQ(zyltest::traced(tied.err, "note"), Strings{});
    for (const char *call : {"CreateJobObjectA", "SetInformationJobObject"}) {
        RunResult run = runLine(staging.tree, line,
                                merged(traced, {{"ZYL_FAULT", std::string("Zylcmd:") + call + ":1:fail"}}));
        EXPECT_EQ(run.status, 0u) << call << ": " << run.err;
        EXPECT_EQ(zyltest::traced(run.err, "note"), Strings{untied}) << call;
    }
}

const FaultRoute faultRoutes[] = {
    {"launcher", false, {"launcher", "--vanilla"}, false},
    {"CMD row", false, {"Zyl", "CMD", "build", "pkg"}, false},
    {"program on PATH", false, {"Zylcmd", "zyltool", "a"}, false},
    {"batch script", false, {"Zylcmd", "zylbat", "a"}, false},
    {"BATCH", false, {"Zylcmd", "BATCH", "s.Zyl"}, false},
    {"Zylscript", true, {"s.Zyl"}, false},
    {"relaunch", true, {"s.Zyl"}, true},
};

std::string routeName(const ::testing::TestParamInfo<FaultRoute> &info)
{
    std::string name;
    for (const char *p = info.param.name; *p; p++)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Routes, FaultPoints, ::testing::ValuesIn(faultRoutes), routeName);

} // namespace
