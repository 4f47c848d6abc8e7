// The child's exit status comes back whole through every route that starts
// one: a table of routes, each run with every status below, each run
// reaching exactly one stand-in.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <ostream>
#include <string>
#include <vector>

#include "dispatch_tree.h"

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

class Statuses : public ::testing::TestWithParam<Route> {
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

} // namespace
