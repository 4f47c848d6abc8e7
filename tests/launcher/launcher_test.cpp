// The launcher in staged installation trees, with the recorder standing in
// for the programs it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "hostile_arguments.h"

using namespace zyltest;

namespace {

struct LauncherTree {
    Tree tree;
    std::string launcher;   // bin\Zyl.exe
    std::string home;       // as the launcher finds it: short form, no blanks
};

// Puts the launcher under both of its names in bin and the recorder in both architecture folders,
// so whichever program the launcher picks leaves a record that tells which one it was.
LauncherTree stageLauncher(const std::string &label)
{
    LauncherTree staged;
    staged.tree = makeTree(label);
    placeProgram(staged.tree, "bin\\Zyl.exe", "Zyllauncher");
    placeProgram(staged.tree, "bin\\Zylscript.exe", "Zyllauncher");
    for (const char *arch : {"x64", "i386"}) {
        placeProgram(staged.tree, std::string("bin\\") + arch + "\\Zyl.exe", "zylrecorder");
        placeProgram(staged.tree, std::string("bin\\") + arch + "\\Zylscript.exe", "zylrecorder");
    }
    staged.launcher = staged.tree.root + "\\bin\\Zyl.exe";
    // A short form can only be asked for a path that exists, so this comes after the tree is made.
    staged.home = shortPath(staged.tree.root);
    return staged;
}

// Each test gets a tree of its own and so starts with an empty log; a test that launches more than
// once has to clear the log or count the records of all its launches.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override { staged = stageLauncher("launcher"); }

    RunResult launch(const std::vector<std::string> &args, const EnvChanges &env = {})
    {
        return run(staged.tree, staged.launcher, args, env);
    }

    LauncherTree staged;
};

TEST_F(Launcher, PassesEveryArgumentIntactToTheDefaultArchitecture)
{
    RunResult result = launch({"--vanilla", "a b", ""});
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(result.err, "");
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    // Element 0 is built from the short home, not from the path the test started.
    EXPECT_EQ(argvOf(seen[0]), (std::vector<std::string>{staged.home + "\\bin\\x64\\Zyl.exe",
                                                         "--vanilla", "a b", ""}));
    // Every word is quoted, even one without blanks, and the empty argument survives as a bare
    // pair of quotes.
    EXPECT_EQ(seen[0]["commandLine"],
              "\"" + staged.home + "\\bin\\x64\\Zyl.exe\" \"--vanilla\" \"a b\" \"\"");
    EXPECT_EQ(staged.home.find(' '), std::string::npos) << "the home is in its short form";
}

TEST_F(Launcher, ChoosesTheArchitecture)
{
    struct Case {
        std::vector<std::string> args;
        EnvChanges env;
        std::string program;
        std::vector<std::string> passed;
        std::string folder = ""; // the folder the started file lies in, when not the program's
    };
    // The variable's value goes after bin without its leading slash, so "/i386" gives bin\i386;
    // one that names no folder below bin falls back to x64. A leading --arch and its value are
    // taken out and win over the variable, as the second case shows. Only that exact word counts:
    // "--arch=64" is passed on, and so is the --arch behind it.
    const Case cases[] = {
        {{"--arch", "32", "x"}, {}, "bin\\i386\\Zyl.exe", {"x"}},
        {{"--arch", "i386"}, {{"ZYL_ARCH", "/x64"}}, "bin\\i386\\Zyl.exe", {}},
        {{"--arch", "64", "--help"}, {}, "bin\\x64\\Zyl.exe", {"--help"}},
        {{"-h"}, {{"ZYL_ARCH", "/i386"}}, "bin\\i386\\Zyl.exe", {"-h"}},
        {{}, {{"ZYL_ARCH", "/"}}, "bin\\x64\\Zyl.exe", {}},
        {{"x"}, {{"ZYL_ARCH", "/."}}, "bin\\x64\\Zyl.exe", {"x"}},
        // Used as written, the platform resolving the doubled separator.
        {{}, {{"ZYL_ARCH", "/i386\\"}}, "bin\\i386\\\\Zyl.exe", {}, "bin\\i386"},
        {{}, {{"ZYL_ARCH", "/i386/"}}, "bin\\i386/\\Zyl.exe", {}, "bin\\i386"},
        {{"y"}, {{"ZYL_ARCH", "/\\i386"}}, "bin\\\\i386\\Zyl.exe", {"y"}, "bin\\i386"},
        {{}, {{"ZYL_ARCH", "/.\\i386"}}, "bin\\.\\i386\\Zyl.exe", {}, "bin\\i386"},
        {{}, {{"ZYL_ARCH", "/i\\..\\x64"}}, "bin\\i\\..\\x64\\Zyl.exe", {}, "bin\\x64"},
        // Names that would start the launcher itself or leave bin.
        {{}, {{"ZYL_ARCH", "/x64\\.."}}, "bin\\x64\\Zyl.exe", {}},
        {{}, {{"ZYL_ARCH", "/i386/../"}}, "bin\\x64\\Zyl.exe", {}},
        {{}, {{"ZYL_ARCH", "/..\\x64"}}, "bin\\x64\\Zyl.exe", {}},
        {{}, {{"ZYL_ARCH", "/.\\"}}, "bin\\x64\\Zyl.exe", {}},
        {{}, {{"ZYL_ARCH", "/ "}}, "bin\\x64\\Zyl.exe", {}},
        {{}, {{"ZYL_ARCH", "/..."}}, "bin\\x64\\Zyl.exe", {}},
        {{}, {{"ZYL_ARCH", "/i386\""}}, "bin\\x64\\Zyl.exe", {}},
        {{"--arch=64", "--arch"}, {}, "bin\\x64\\Zyl.exe", {"--arch=64", "--arch"}},
    };
    for (const Case &c : cases) {
        // Without this the second case would find two records and stop at the size check.
        clearLog(staged.tree);
        RunResult result = launch(c.args, c.env);
        EXPECT_EQ(result.status, 0u);
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u) << c.program;
        std::vector<std::string> expected{staged.home + "\\" + c.program};
        expected.insert(expected.end(), c.passed.begin(), c.passed.end());
        EXPECT_EQ(argvOf(seen[0]), expected);
        // For bin\x64\Zyl.exe the folder is bin\x64. Spellings such as bin\i\..\x64 name their
        // folder themselves, since the recorded module path is the resolved one.
        std::string folder = c.folder.empty() ? c.program.substr(0, c.program.rfind('\\')) : c.folder;
        std::string module = seen[0]["module"], tail = "\\" + folder + "\\Zyl.exe";
        // The min keeps the start from wrapping below zero when the module path is shorter than
        // the tail; the comparison then fails instead of throwing.
        EXPECT_EQ(module.substr(module.size() - std::min(module.size(), tail.size())), tail)
            << c.program;
    }
}

// The name the launcher was started under decides the file name it looks for in the architecture
// folder.
TEST_F(Launcher, RunsZylscriptWhenInvokedUnderThatName)
{
    std::string script = staged.tree.root + "\\bin\\Zylscript.exe";
    RunResult result = run(staged.tree, script, {"-e", "1"});
    EXPECT_EQ(result.status, 0u);
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(argvOf(seen[0]),
              (std::vector<std::string>{staged.home + "\\bin\\x64\\Zylscript.exe", "-e", "1"}));
}

TEST_F(Launcher, PrintsItsUsage)
{
    // The usage shows the launcher's path as it was started, in its long form, unlike the short
    // home seen in the started program's arguments.
    const std::string usage = crlf(
        "Usage: " + staged.launcher + " [command args]\n\n"
        "where 'command args' can be\n\n"
        "  --arch n   for n=i386, x64, 32 or 64\n"
        "  any other arguments listed by " + staged.launcher + " --arch x64 --help\n");
    // A first --help wins over whatever follows, and --arch without a value counts as a request
    // for help. After "--arch 64", or as -h, the request goes to the started program instead.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"}, {"--arch"}, {"--help", "--arch", "32"}}) {
        RunResult result = launch(args, {{"ZYL_ARCH", "/i386"}});
        EXPECT_EQ(result.status, 0u);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, usage);
    }
    EXPECT_TRUE(records(staged.tree).empty());
}

TEST_F(Launcher, RefusesAnUnknownArchitecture)
{
    // The match is exact: letter case and a trailing blank both matter, and an empty value is
    // refused rather than replaced by the default.
    for (const char *value : {"X64", "", "amd64", "x64 "}) {
        RunResult result = launch({"--arch", value, "x"});
        EXPECT_EQ(result.status, 1u) << value;
        EXPECT_EQ(result.err, crlf("valid values for --arch are i386, x64, 32, 64\n"));
    }
    // The log is not cleared in the loop, so one look here covers all the values.
    EXPECT_TRUE(records(staged.tree).empty());
}

TEST_F(Launcher, PassesHostileArgumentsUnchangedAndRunsNothingElse)
{
    // Even the entries a command processor would expand or cut must arrive, because this route
    // starts the program directly.
    const std::vector<std::string> hostile = allHostile();
    RunResult result = launch(hostile);
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(afterProgram(argvOf(seen[0])), hostile);
    EXPECT_FALSE(fileExists(staged.tree.root + "\\file.txt"));
}

TEST_F(Launcher, RunsALineOfExactlyTenThousandCharacters)
{
    // ""<home>\bin\x64\Zyl.exe" "<arg>"": the program part, a blank, the
    // quoted argument and the closing quote.
    const size_t programPart = 2 + staged.home.size() + std::string("\\bin\\x64\\Zyl.exe\"").size();
    // Takes off the blank, the argument's two quotes and the closing quote. With a home of 20
    // characters the program part is 2 + 20 + 17 = 39, which leaves 10000 - 39 - 4 = 9957 for the
    // argument.
    const size_t fitting = 10000 - programPart - 1 - 2 - 1;
    const std::string arg(fitting, 'a');

    RunResult result = launch({arg});
    EXPECT_EQ(result.status, 0u);
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    // The outer pair of quotes counts towards the limit but is not in the line the child receives,
    // hence 9998.
    EXPECT_EQ(seen[0]["commandLine"].get<std::string>().size(), 10000u - 2);
    EXPECT_EQ(argvOf(seen[0]).at(1), arg);

    // One character more, also one that only quoting adds (a trailing
    // backslash is doubled).
    for (const std::string &tooLong : {arg + "a", arg.substr(1) + "\\"}) {
        // The second argument is as long as the fitting one, but its doubled backslash brings the
        // line to 10001.
        result = launch({tooLong});
        EXPECT_EQ(result.status, 27u);
        EXPECT_EQ(result.err, crlf("command line too long\n"));
    }
    // Still the record of the fitting launch alone, so neither refused line started anything.
    EXPECT_EQ(records(staged.tree).size(), 1u);
}

TEST_F(Launcher, SaysWhichProgramItCouldNotStart)
{
    // Only the recorder for the default architecture goes; the launcher stays and has to report
    // the path it tried.
    DeleteFileW(widen(staged.tree.root + "\\bin\\x64\\Zyl.exe").c_str());
    RunResult result = launch({"x"});
    EXPECT_EQ(result.status, 9009u);
    EXPECT_EQ(result.err, crlf("unable to run " + staged.home + "\\bin\\x64\\Zyl.exe\n"));
}

TEST(LauncherInstallation, StopsWhenItsPathHasTooFewComponents)
{
    // At a drive root the home directory two levels up does not exist.
    Tree tree = makeTree("launcher root");
    char name[64];
    // The process id keeps test programs running at the same time from using each other's copy.
    snprintf(name, sizeof name, "C:\\zyl-launcher-%lu.exe", GetCurrentProcessId());
    ASSERT_TRUE(CopyFileW(widen(builtProgram("Zyllauncher")).c_str(), widen(name).c_str(), FALSE));
    RunResult result = run(tree, name, {"x"});
    // The copy lies outside the tree, so it is deleted by hand, before the results are looked at.
    DeleteFileW(widen(name).c_str());
    EXPECT_EQ(result.status, 1u);
    EXPECT_EQ(result.err, "");
}

} // namespace
