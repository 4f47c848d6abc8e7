// Usage texts, ZYLHOME and the console front end without a command word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "expected_texts.h"

using namespace zyltest;

namespace {

std::string shortUsage(const std::string &name)
{
    return crlf("Usage: " + name + " command args\n\n" + expectedCommandList(name));
}

// The heading is "Zyl CMD" for every program; the name only goes into the command list.
std::string longUsageTail(const std::string &name)
{
    return crlf("\n\nOr: Zyl CMD command args\n\n" + expectedCommandList(name));
}

TEST(DispatchPaths, ShortUsage)
{
    Staged s = stageDispatchTree("short usage");
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string name;
    };
    const Case cases[] = {
        {s.zyl, {"CMD"}, "Zyl CMD"},
        {s.zyl, {"CMD", "--help"}, "Zyl CMD"},
        {s.zyl, {"--vanilla", "CMD"}, "Zyl CMD"},
        {s.zylcmd, {}, "Zylcmd"},
        {s.zylcmd, {"-h"}, "Zylcmd"},
    };
    for (const Case &c : cases) {
        RunResult r = run(s.tree, c.program, c.args, s.env);
        EXPECT_EQ(r.status, 0u);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, shortUsage(c.name)) << c.program << " " << c.args.size();
    }
    EXPECT_TRUE(records(s.tree).empty());
}

TEST(DispatchPaths, LongUsageRunsTheFrontEndsHelpFirst)
{
    Staged s = stageDispatchTree("long usage");
    // Zylcmd under a name that ends in none of its suffixes.
    placeProgram(s.tree, "bin\\x64\\ZYLCMD.EXE", "Zylcmd");
    EnvChanges failing = s.env;
    failing["ZYL_STANDIN_STATUS"] = "7";
    const std::pair<std::string, std::string> cases[] = {
        {s.zyl, "-h"}, {s.zyl, "--help"}, {s.tree.root + "\\bin\\x64\\ZYLCMD.EXE", "-h"}};
    size_t count = 0;
    for (const auto &c : cases) {
        RunResult r = run(s.tree, c.first, {c.second}, failing);
        EXPECT_EQ(r.status, 0u) << "the help run's status is ignored";
        EXPECT_EQ(r.out, crlf("Usage: Zylterm [options] (stand-in help)\n"));
        EXPECT_EQ(r.err, longUsageTail("Zyl CMD")) << c.first;
        std::vector<nlohmann::json> recs = records(s.tree);
        ASSERT_EQ(recs.size(), ++count);
        EXPECT_EQ(argvOf(recs.back()),
                  (std::vector<std::string>{s.home + "/bin/x64/Zylterm.exe", "--help"}));
        EXPECT_EQ(recs.back()["commandLine"], "\"" + s.home + "/bin/x64/Zylterm.exe\" --help");
    }
}

TEST(DispatchPaths, ZylHomePrintsTheHomeAndNothingElse)
{
    Staged s = stageDispatchTree("zylhome");
    RunResult r = run(s.tree, s.zyl, {"ZYLHOME"}, s.env);
    EXPECT_EQ(r.status, 0u);
    // The home comes out as staged, with its backslashes and without a line end.
    EXPECT_EQ(r.out, s.home);
    EXPECT_EQ(r.err, "");
    // Only the first argument decides; the words after ZYLHOME are ignored.
    r = run(s.tree, s.zyl, {"ZYLHOME", "CMDX", "more"}, s.env);
    EXPECT_EQ(r.out, s.home);
    EXPECT_TRUE(records(s.tree).empty());
}

TEST(DispatchPaths, WithoutCmdTheFrontEndGetsEveryArgument)
{
    Staged s = stageDispatchTree("front end");
    // "cmd" in small letters is no CMD. The last case holds what quoting can spoil: a space, an
    // empty argument, inner quotes and a trailing backslash.
    const std::vector<std::vector<std::string>> cases = {
        {}, {"cmd", "build"}, {"--vanilla", "-q"}, {"a b", "", "say \"hi\"", "C:\\dir\\"}};
    size_t count = 0;
    for (const auto &args : cases) {
        RunResult r = run(s.tree, s.zyl, args, s.env);
        EXPECT_EQ(r.status, 0u);
        std::vector<nlohmann::json> recs = records(s.tree);
        ASSERT_EQ(recs.size(), ++count);
        const std::string frontEnd = s.home + "/bin/x64/Zylterm.exe";
        // The line's text and the arguments split from it are both compared, so a quoting error
        // cannot hide behind a lenient split.
        EXPECT_EQ(recs.back()["commandLine"], commandLine(frontEnd, args));
        EXPECT_EQ(argvOf(recs.back()), concat({frontEnd}, args));
        EXPECT_EQ(envOf(recs.back(), "ZYL_HOME"), std::nullopt);
    }
}

} // namespace
