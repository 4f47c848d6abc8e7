// ZYL_TRACE under the real programs: the trace of each route names the line
// the stand-in then receives, byte for byte, and the variables it was given;
// "dry" starts nothing; the trace never reaches standard output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_table.h"
#include "dispatch_tree.h"
#include "harness.h"
#include "script_tree.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

// The values of the trace lines that begin with `key` ("line", "set", ...).
Strings traced(const std::string &err, const std::string &key)
{
    Strings values;
    const std::string prefix = "trace: " + key + " ";
    size_t at = 0;
    while (at < err.size()) {
        size_t end = err.find("\r\n", at);
        if (end == std::string::npos)
            end = err.size();
        std::string line = err.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0)
            values.push_back(line.substr(prefix.size()));
        at = end + 2;
    }
    return values;
}

// The long form of a path, backslashes only.
std::string longPath(std::string path)
{
    for (char &c : path)
        if (c == '/')
            c = '\\';
    wchar_t full[32768];
    DWORD length = GetLongPathNameW(widen(path).c_str(), full, 32768);
    return length > 0 && length < 32768 ? narrow(full) : path;
}

std::string onlyCommandLine(const Tree &tree, const std::string &program)
{
    std::string found = "<none>";
    for (const nlohmann::json &record : records(tree))
        if (record.value("program", "") == program)
            found = record.at("commandLine").get<std::string>();
    return found;
}

class Trace : public ::testing::Test {
protected:
    void SetUp() override
    {
        staged = stageDispatchTree("trace");
        writeFile(staged.tree.root + "\\s.Zyl", "1\n");
    }
    void TearDown() override { removeTree(staged.tree); }

    RunResult runTraced(const std::string &program, const Strings &args,
                        const std::string &mode = "1")
    {
        DeleteFileW(widen(staged.tree.log).c_str());
        EnvChanges env = staged.env;
        env["ZYL_TRACE"] = mode;
        return run(staged.tree, program, args, env);
    }

    Staged staged;
};

TEST_F(Trace, EveryRowShowsTheLineItsChildReceives)
{
    const std::string arg = "a \"b\" %PATH% \xc3\xa9";
    for (size_t i = 0; i < commandTableRows; i++) {
        const char *word = commandTable[i].word;
        RunResult result = runTraced(staged.zylcmd, {word, arg});
        EXPECT_EQ(result.status, 0u) << word;
        EXPECT_EQ(result.out, "") << word;
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u) << word;
        EXPECT_EQ(traced(result.err, "line"), Strings{seen[0].at("commandLine").get<std::string>()})
            << word;
        EXPECT_EQ(traced(result.err, "road"), Strings{"started directly"}) << word;
        // Every variable the trace says was set reached the child so.
        Strings set = traced(result.err, "set");
        EXPECT_FALSE(set.empty()) << word;
        for (const std::string &assignment : set) {
            size_t equals = assignment.find('=', 1);
            EXPECT_EQ(envOf(seen[0], assignment.substr(0, equals)), assignment.substr(equals + 1))
                << word << " " << assignment;
        }
    }
}

TEST_F(Trace, TheFrontEndTheBatchRunnerAndTheFallbackShowTheirLines)
{
    const Strings routes[] = {{"--vanilla", "x y"}, {"CMD", "BATCH", "s.Zyl"},
                              {"CMD", "zyltool", "a\\"}};
    for (const Strings &args : routes) {
        RunResult result = runTraced(staged.zyl, args);
        EXPECT_EQ(result.status, 0u) << args[0];
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u) << args[0];
        EXPECT_EQ(traced(result.err, "line"), Strings{seen[0].at("commandLine").get<std::string>()});
        Strings file = traced(result.err, "file");
        ASSERT_EQ(file.size(), 1u);
        EXPECT_EQ(longPath(file[0]), seen[0].at("module").get<std::string>());
    }
    // The variables the batch runner's child gets from the front end.
    RunResult result = runTraced(staged.zylcmd, {"BATCH", "s.Zyl"});
    Strings expected = {"ZYL_HOME=" + slashed(staged.home), "ZYL_BATCH=1234"};
    EXPECT_EQ(traced(result.err, "set"), expected);
}

TEST_F(Trace, AScriptShowsTheProcessorsLineOrWhyItWasRefused)
{
    writeFile(staged.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
    RunResult result = runTraced(staged.zylcmd, {"zylbat", "ok"});
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(traced(result.err, "road"), Strings{"through the command processor"});
    Strings file = traced(result.err, "file");
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(longPath(file[0]), staged.tools + "\\zylbat.bat");
    Strings line = traced(result.err, "line");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_NE(line[0].find(" /c \"zylbat \"ok\"\""), std::string::npos) << line[0];

    result = runTraced(staged.zylcmd, {"zylbat", "%PATH%"});
    EXPECT_EQ(result.status, 1u);
    EXPECT_EQ(traced(result.err, "road"),
              Strings{"refused: it holds '%', which the command processor expands"});
    EXPECT_TRUE(records(staged.tree).empty());
}

TEST_F(Trace, TheLauncherShowsTheLineOfWhatItStarts)
{
    // The recorder in the place of bin\x64\Zyl.exe shows what the launcher
    // handed on.
    placeProgram(staged.tree, "bin\\x64\\Zyl.exe", "zylrecorder");
    RunResult result = runTraced(staged.launcher, {"CMD", "build", "a b"});
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(traced(result.err, "line"), Strings{onlyCommandLine(staged.tree, "Zyl.exe")});
    // The launcher sets nothing for its child.
    EXPECT_EQ(traced(result.err, "set"), Strings{});
}

TEST_F(Trace, DryStartsNothingAndSucceeds)
{
    const Strings routes[] = {{"--vanilla"}, {"CMD", "build", "p"}, {"CMD", "zyltool"},
                              {"CMD", "BATCH", "s.Zyl"}, {"CMD", "no-such-zyl-tool"}};
    for (const Strings &args : routes) {
        for (const std::string &program : {staged.zyl, staged.launcher}) {
            RunResult result = runTraced(program, args, "dry");
            EXPECT_EQ(result.status, 0u) << args.back();
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(traced(result.err, "line").size(), 1u) << args.back() << result.err;
            EXPECT_TRUE(records(staged.tree).empty()) << args.back();
        }
    }
    EXPECT_FALSE(fileExists(staged.tree.root + "\\s.Zylout"));
}

TEST_F(Trace, AnArgumentCannotForgeATraceLine)
{
    const std::string forged = "a\r\ntrace: file C:\\windows\\notepad.exe\ttab";
    RunResult result = runTraced(staged.zylcmd, {"zyltool", forged});
    EXPECT_EQ(result.status, 0u);
    Strings file = traced(result.err, "file");
    ASSERT_EQ(file.size(), 1u) << result.err;
    EXPECT_EQ(longPath(file[0]), staged.tools + "\\zyltool.exe");
    Strings line = traced(result.err, "line");
    ASSERT_EQ(line.size(), 1u) << result.err;
    EXPECT_NE(line[0].find("\"a\\r\\ntrace: file C:\\windows\\notepad.exe\\ttab\""),
              std::string::npos)
        << line[0];
    // The argument itself arrives unchanged.
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(argvOf(seen[0]).back(), forged);
}

TEST_F(Trace, OffByDefaultAndStatusesUnchanged)
{
    RunResult result = runTraced(staged.zylcmd, {"zyltool"}, "");
    EXPECT_EQ(result.err, "");
    EnvChanges env = staged.env;
    env["ZYL_TRACE"] = "1";
    env["ZYL_STANDIN_STATUS"] = "300";
    result = run(staged.tree, staged.zylcmd, {"zyltool"}, env);
    EXPECT_EQ(result.status, 300u);
    EXPECT_EQ(result.out, "");
}

TEST(TraceRelaunch, TheRelaunchShowsTheAdaptersLine)
{
    Tree tree = makeScriptTree("trace relaunch");
    EnvChanges terminal = {{"ZYL_STANDIN_REDIRECTION_TTY_0", "1"},
                           {"ZYL_STANDIN_REDIRECTION_TTY_1", "1"},
                           {"PATH", pathWithAdapter(tree)},
                           {"ZYL_TRACE", "1"}};
    RunResult result = runScript(tree, {"my s.Zyl", "a\\\"b"}, terminal);
    EXPECT_EQ(result.status, 0u);
    std::string relaunched = "<none>";
    for (const nlohmann::json &record : programRecords(tree))
        if (record.at("program") == "winpty.exe" && argvOf(record).size() > 2)
            relaunched = record.at("commandLine").get<std::string>();
    // The probe first, then the relaunch.
    Strings lines = traced(result.err, "line");
    ASSERT_EQ(lines.size(), 2u) << result.err;
    EXPECT_EQ(lines[1], relaunched);
    removeTree(tree);
}

} // namespace
