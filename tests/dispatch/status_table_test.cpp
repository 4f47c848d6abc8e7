// The child's exit status comes back whole through every route that starts
// one: a table of routes, each run with every status below, each run
// reaching exactly one stand-in. And the front ends' own failures: a table
// of routes that end in one, each with its exact message and status.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <ostream>
#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "utf8.h"

using namespace zyltest;

namespace {

enum class Entry {
    Zyl,           // bin\x64\Zyl.exe
    Zylcmd,        // bin\x64\Zylcmd.exe
    Launcher,      // bin\Zyl.exe in front of the real Zyl.exe
    LauncherAlone, // a launcher whose Zyl.exe is the recorder itself
};

struct Route {
    const char *name; // the test's name
    Entry entry;
    std::vector<std::string> args;
};

// Small and large, a usage-error look-alike, and the interrupt status.
const char *const statuses[] = {"0", "1", "3", "5", "300", "0xC000013A"};

const Route routes[] = {
    {"ZylFallbackCommand", Entry::Zyl, {"CMD", "build", "p"}},
    {"LauncherFallbackCommand", Entry::Launcher, {"CMD", "build", "p"}},
    {"ZylcmdCheck", Entry::Zylcmd, {"check"}},
    {"ZylFrontEnd", Entry::Zyl, {"--vanilla"}},
    {"LauncherFrontEnd", Entry::Launcher, {}},
    {"LauncherProgramOnPath", Entry::Launcher, {"CMD", "texify", "doc.tex"}},
    {"ZylProgramOnPath", Entry::Zyl, {"CMD", "texify", "doc.tex"}},
    {"ZylToolOnPath", Entry::Zyl, {"CMD", "zyltool"}},
    {"ZylBatchScriptOnPath", Entry::Zyl, {"CMD", "zylbat", "x"}},
    {"LauncherStraightToItsChild", Entry::LauncherAlone, {"CMD", "x"}},
    {"LauncherBatch", Entry::Launcher, {"CMD", "BATCH", "in.Zyl"}},
    {"ZylBatch", Entry::Zyl, {"CMD", "BATCH", "in.Zyl"}},
    {"ZylcmdBatch", Entry::Zylcmd, {"BATCH", "in.Zyl"}},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Route &route, std::ostream *out)
{
    *out << route.name;
}

// The staged tree every route runs in.
template <typename Row>
class StagedRoutes : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        staged = stageDispatchTree("statuses");
        // A script on the PATH that hands its arguments to a recorder.
        writeFile(staged.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
        // A second installation whose architecture folder holds the recorder.
        placeProgram(staged.tree, "alone\\bin\\Zyl.exe", "Zyllauncher");
        placeProgram(staged.tree, "alone\\bin\\x64\\Zyl.exe", "zylrecorder");
    }

    std::string program(Entry entry) const
    {
        switch (entry) {
        case Entry::Zyl: return staged.zyl;
        case Entry::Zylcmd: return staged.zylcmd;
        case Entry::Launcher: return staged.launcher;
        case Entry::LauncherAlone: return staged.tree.root + "\\alone\\bin\\Zyl.exe";
        }
        return "";
    }

    Staged staged;
};

class Statuses : public StagedRoutes<Route> {};

TEST_P(Statuses, ComeBackWhole)
{
    const Route &route = GetParam();
    for (const char *status : statuses) {
        clearLog(staged.tree);
        EnvChanges env = staged.env;
        env["ZYL_STANDIN_STATUS"] = status;
        RunResult result = run(staged.tree, program(route.entry), route.args, env);
        EXPECT_EQ(result.status, (DWORD)strtoul(status, nullptr, 0))
            << route.name << " " << status << "\n" << result.err;
        // The run reached its stand-in, and only that one.
        EXPECT_EQ(records(staged.tree).size(), 1u) << route.name << " " << status;
    }
}

std::string routeName(const ::testing::TestParamInfo<Route> &row)
{
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryRoute, Statuses, ::testing::ValuesIn(routes), routeName);

// What a failure's route changes in the staged tree first.
enum class Setup {
    None,
    InvalidSiteLine, // the site file holds a line that is no assignment
    NoFrontEnd,      // bin\x64\Zylterm.exe is gone
};

struct FailureRoute {
    const char *name;
    Entry entry;
    std::vector<std::string> args;
    Setup setup;
    std::string err;   // exactly, before CR LF; "<report>" stands for the site file's
    DWORD status;
    size_t records;    // stand-ins reached
};

void PrintTo(const FailureRoute &route, std::ostream *out)
{
    *out << route.name;
}

const std::string refusedPercent =
    "command not run: argument 3 (a%b): it holds '%', which the command processor expands; "
    "pass it to a program rather than to a script, or write it into a file the script reads\n";

const FailureRoute failureRoutes[] = {
    {"LauncherUnknownArchitecture", Entry::Launcher, {"--arch", "amd64", "x"}, Setup::None,
     "valid values for --arch are i386, x64, 32, 64\n", 1, 0},
    {"ZylProgramNotFound", Entry::Zyl, {"CMD", "no-such-tool-anywhere"}, Setup::None,
     "unable to run no-such-tool-anywhere\n", 9009, 0},
    {"LauncherProgramNotFound", Entry::Launcher, {"CMD", "no-such-tool-anywhere"}, Setup::None,
     "unable to run no-such-tool-anywhere\n", 9009, 0},
    {"ZylRefusedArgument", Entry::Zyl, {"CMD", "zylbat", "a%b"}, Setup::None, refusedPercent, 1,
     0},
    {"ZylcmdBatchNoInput", Entry::Zylcmd, {"BATCH"}, Setup::None, "no input file\n", 1, 0},
    {"ZylBatchOutputIsInput", Entry::Zyl, {"CMD", "BATCH", "in.Zyl", "in.Zyl"}, Setup::None,
     "output file is the input file\n", 2, 0},
    {"ZylBatchNotStarted", Entry::Zyl, {"CMD", "BATCH", "in.Zyl"}, Setup::NoFrontEnd,
     "unable to run Zylterm.exe\n", 3, 0},
    {"ZylcmdSiteFileReport", Entry::Zylcmd, {"build", "p"}, Setup::InvalidSiteLine, "<report>", 0,
     1},
};

class Failures : public StagedRoutes<FailureRoute> {};

TEST_P(Failures, SayTheirMessageAndEndWithTheirStatus)
{
    const FailureRoute &route = GetParam();
    writeFile(staged.tree.root + "\\in.Zyl", "script\n");
    if (route.setup == Setup::InvalidSiteLine)
        writeSiteFile(staged, "junk\n");
    if (route.setup == Setup::NoFrontEnd)
        DeleteFileW(widen(staged.tree.root + "\\bin\\x64\\Zylterm.exe").c_str());
    clearLog(staged.tree);
    RunResult result = run(staged.tree, program(route.entry), route.args, staged.env);
    EXPECT_EQ(result.status, route.status) << route.name;
    const std::string expected =
        route.err == "<report>" ? siteFileReport(staged, "      junk\n") : crlf(route.err);
    EXPECT_EQ(result.err, expected) << route.name;
    EXPECT_EQ(records(staged.tree).size(), route.records) << route.name;
}

std::string failureName(const ::testing::TestParamInfo<FailureRoute> &row)
{
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryFailure, Failures, ::testing::ValuesIn(failureRoutes), failureName);

} // namespace
