// The four programs as the release archive holds them, unpacked under a path
// with blanks and 2-, 3- and 4-byte UTF-8 characters, with the stand-ins
// installed beside them for the tests alone: their usage texts, ZYLHOME, a
// command row, BATCH and a script run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "expected_texts.h"
#include "package_home.h"
#include "script_tree.h"

using namespace zyltest;

namespace {

using Strings = std::vector<std::string>;

class Unpacked : public ::testing::Test {
protected:
    // The runs start in a folder of their own, where the stand-ins record;
    // the unpacked tree is shared by every test and left as it is.
    void SetUp() override { work = makeTree("package run \xC3\xA9 \xE4\xB8\xAD \xF0\x9D\x84\x9E"); }

    RunResult runProgram(const std::string &program, const Strings &args, const EnvChanges &env = {})
    {
        return run(work, home + "\\" + program, args, env);
    }

    const std::string home = ZYL_PACKAGE_HOME;
    const std::string shortHome = shortPath(ZYL_PACKAGE_HOME);
    Tree work;
};

TEST_F(Unpacked, TheHomeHasBlanksAndCharactersBeyondAscii)
{
    EXPECT_NE(home.find(' '), std::string::npos);
    EXPECT_NE(home.find("\xF0\x9D\x84\x9E"), std::string::npos);
    EXPECT_EQ(shortHome.find(' '), std::string::npos) << shortHome;
}

TEST_F(Unpacked, UsageTexts)
{
    // The launcher, under both its names.
    for (const char *copy : {"bin\\Zyl.exe", "bin\\Zylscript.exe"}) {
        const std::string launcher = home + "\\" + copy;
        RunResult result = runProgram(copy, {"--help"});
        EXPECT_EQ(result.status, 0u) << copy;
        EXPECT_EQ(result.out, "") << copy;
        EXPECT_EQ(result.err, crlf("Usage: " + launcher + " [command args]\n\n"
                                   "where 'command args' can be\n\n"
                                   "  --arch n   for n=i386, x64, 32 or 64\n"
                                   "  any other arguments listed by " + launcher +
                                   " --arch x64 --help\n"));
    }

    const std::pair<std::string, Strings> commandUsages[] = {
        {"bin\\x64\\Zyl.exe", {"CMD"}}, {"bin\\x64\\Zylcmd.exe", {"-h"}}};
    for (const auto &usage : commandUsages) {
        RunResult result = runProgram(usage.first, usage.second);
        std::string name = usage.first == "bin\\x64\\Zyl.exe" ? "Zyl CMD" : "Zylcmd";
        EXPECT_EQ(result.status, 0u) << usage.first;
        EXPECT_EQ(result.out, "") << usage.first;
        EXPECT_EQ(result.err, crlf("Usage: " + name + " command args\n\n" + expectedCommandList(name)))
            << usage.first;
    }

    RunResult scriptHelp = runProgram("bin\\x64\\Zylscript.exe", {"--help"});
    EXPECT_EQ(scriptHelp.status, 0u);
    EXPECT_EQ(scriptHelp.out.rfind(crlf("Usage: Zylscript [options] file [args]\n"), 0), 0u)
        << scriptHelp.out;
    EXPECT_EQ(scriptHelp.err, "");
    RunResult scriptVersion = runProgram("bin\\x64\\Zylscript.exe", {"--version"});
    EXPECT_EQ(scriptVersion.status, 0u);
    EXPECT_EQ(scriptVersion.out, crlf("Zylscript (Zyl) version 4.6.0 Under development (unstable) "
                                      "(2026-02-14 r89420)\n"));

    EXPECT_TRUE(records(work).empty()) << "a usage text started nothing";
}

TEST_F(Unpacked, ZylHomeIsTheUnpackedFolder)
{
    for (const Strings &args : {Strings{"bin\\x64\\Zyl.exe", "ZYLHOME"}, {"bin\\Zyl.exe", "ZYLHOME"}}) {
        RunResult result = runProgram(args[0], {args[1]});
        EXPECT_EQ(result.status, 0u) << args[0];
        EXPECT_EQ(result.out, shortHome) << args[0];
        EXPECT_EQ(result.err, "") << args[0];
    }
    EXPECT_TRUE(records(work).empty());
}

TEST_F(Unpacked, TheBuildRowReachesTheFrontEnd)
{
    const std::string frontEnd = shortHome + "/bin/x64/Zylterm.exe";
    const Strings expectedArgv = {frontEnd, "-e", "workshop:::.build_packages()",
                                  "ZYL_DEFAULT_PACKAGES=", "LC_COLLATE=C", "--no-restore",
                                  "--no-echo", "--args", "nextArgmy \xC3\xA9 pkg"};
    const std::pair<std::string, Strings> routes[] = {
        {"bin\\Zyl.exe", {"CMD", "build", "my \xC3\xA9 pkg"}},
        {"bin\\x64\\Zylcmd.exe", {"build", "my \xC3\xA9 pkg"}}};
    size_t count = 0;
    for (const auto &route : routes) {
        RunResult result = runProgram(route.first, route.second);
        EXPECT_EQ(result.status, 0u) << route.first << ": " << result.err;
        std::vector<nlohmann::json> seen = records(work);
        ASSERT_EQ(seen.size(), ++count) << route.first;
        const nlohmann::json &record = seen.back();
        EXPECT_EQ(record["program"], "Zylterm.exe");
        EXPECT_EQ(record["commandLine"],
                  "\"" + frontEnd + "\" -e workshop:::.build_packages() ZYL_DEFAULT_PACKAGES= "
                  "LC_COLLATE=C --no-restore --no-echo --args nextArg\"my \xC3\xA9 pkg\"");
        EXPECT_EQ(argvOf(record), expectedArgv) << route.first;
        EXPECT_EQ(envOf(record, "ZYL_HOME"), slashed(shortHome));
    }
}

TEST_F(Unpacked, BatchWritesTheTranscriptBesideTheScript)
{
    writeFile(work.root + "\\script.Zyl", "1 + 1\n");
    RunResult result = runProgram("bin\\Zyl.exe", {"CMD", "BATCH", "script.Zyl"},
                                  {{"ZYL_STANDIN_STDOUT", "[1] 2\n"}});
    EXPECT_EQ(result.status, 0u) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile(work.root + "\\script.Zylout"), crlf("[1] 2\n"));
    std::vector<nlohmann::json> seen = records(work);
    ASSERT_EQ(seen.size(), 1u);
    const std::string frontEnd = shortHome + "/bin/x64/Zylterm.exe";
    EXPECT_EQ(seen[0]["commandLine"], "\"" + frontEnd + "\" -f \"script.Zyl\" --restore --save");
    EXPECT_EQ(argvOf(seen[0]), (Strings{frontEnd, "-f", "script.Zyl", "--restore", "--save"}));
}

TEST_F(Unpacked, ZylscriptRunsAnExpressionThroughTheLibrary)
{
    RunResult result = runProgram("bin\\Zylscript.exe", {"-e", "x \xE4\xB8\xAD y", "a"});
    EXPECT_EQ(result.status, 0u) << result.err;
    EXPECT_EQ(result.out, crlf("expression: x \xE4\xB8\xAD y\n"));
    EXPECT_EQ(frontEndVector(work),
              (Strings{home + "\\bin\\x64\\Zylterm.exe", "--no-echo", "--no-restore", "-e",
                       "x \xE4\xB8\xAD y", "--args", "a"}));
}

TEST_F(Unpacked, BothLauncherCopiesAreTheSameProgram)
{
    std::string zyl = readFile(home + "\\bin\\Zyl.exe");
    EXPECT_FALSE(zyl.empty());
    EXPECT_TRUE(zyl == readFile(home + "\\bin\\Zylscript.exe"));
}

} // namespace
