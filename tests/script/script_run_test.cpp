// Zylscript in a staged tree under Wine, with the library stand-ins: its
// texts and statuses, the front-end vector the library received, the
// default packages, the calls into the libraries and the relaunch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_tree.h"

namespace {

using namespace zyltest;
using Strings = std::vector<std::string>;
using nlohmann::json;

const char usage[] =
    "Usage: Zylscript [options] file [args]\n"
    "   or: Zylscript [options] -e expr [-e expr2 ...] [args]\n"
    "A binary front-end to Zyl, for use in scripting applications.\n\n"
    "Options:\n"
    "  --help              Print usage and exit\n"
    "  --version           Print version and exit\n"
    "  --verbose           Print information on progress\n"
    "  --default-packages=LIST  Attach these packages on startup;\n"
    "                        a comma-separated LIST of package names, or 'NULL'\n"
    "and options to Zyl (in addition to --no-echo --no-restore), for example:\n"
    "  --save              Do save workspace at the end of the session\n"
    "  --no-environ        Don't read the site and user environment files\n"
    "  --no-site-file      Don't read the site-wide Zylprofile\n"
    "  --no-init-file      Don't read the user Zyl profile\n"
    "  --restore           Do restore previously saved objects at startup\n"
    "  --vanilla           Combine --no-save, --no-restore, --no-site-file,\n"
    "                        --no-init-file and --no-environ\n"
    "\nExpressions (one or more '-e <expr>') may be used *instead* of 'file'.\n"
    "Any additional 'args' can be accessed from Zyl via 'commandArgs(TRUE)'.\n"
    "See also  ?Zylscript  from within Zyl.\n";

const char versionLine[] =
    "Zylscript (Zyl) version 4.6.0 Under development (unstable) (2026-02-14 r89420)\n";
const char legacyList[] = "specimens,sundries,paneDrivers,sketching,numerica";

class ScriptRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tree = new Tree(makeScriptTree("script run")); }
    static void TearDownTestSuite()
    {
        removeTree(*tree);
        delete tree;
    }
    void SetUp() override { clearLog(*tree); }

    Strings fixed() const { return {frontEndPath(*tree), "--no-echo", "--no-restore"}; }

    static Tree *tree;
};
Tree *ScriptRun::tree = nullptr;

TEST_F(ScriptRun, UsageHelpAndVersionGoToStandardOutput)
{
    RunResult none = runScript(*tree, {});
    EXPECT_EQ(none.status, 1u);
    EXPECT_EQ(none.out, crlf(usage));
    EXPECT_EQ(none.err, "");

    RunResult help = runScript(*tree, {"--help"});
    EXPECT_EQ(help.status, 0u);
    EXPECT_EQ(help.out, crlf(usage));
    EXPECT_EQ(help.err, "");

    RunResult version = runScript(*tree, {"--version"});
    EXPECT_EQ(version.status, 0u);
    EXPECT_EQ(version.out, crlf(versionLine));
    EXPECT_EQ(version.err, "");

    // Nothing reached the libraries.
    EXPECT_TRUE(libraryCalls(*tree).empty());
}

TEST_F(ScriptRun, EachFailureHasItsMessageAndStatusOne)
{
    const std::pair<Strings, const char *> cases[] = {
        {{"-e"}, "-e not followed by an expression\n"},
        {{"-e", "1", "-e"}, "-e not followed by an expression\n"},
        {{std::string(5001, 'n')}, "file name is too long\n"},
        {{"--vanilla"}, "file name is missing\n"},
        {{"--verbose"}, "file name is missing\n"},
        // Split into two words: no help, and no file.
        {{"--help --verbose"}, "file name is missing\n"},
    };
    for (const auto &c : cases) {
        clearLog(*tree);
        RunResult result = runScript(*tree, c.first);
        std::string label = c.first[0].substr(0, 20);
        EXPECT_EQ(result.status, 1u) << label;
        EXPECT_EQ(result.err, crlf(c.second)) << label;
        EXPECT_EQ(result.out, "") << label;
        EXPECT_TRUE(libraryCalls(*tree).empty()) << label;
    }
}

struct VectorCase {
    Strings args;
    Strings entries; // after the three fixed ones
};

TEST_F(ScriptRun, TheLibraryReceivesTheFrontEndVector)
{
    const std::string name5000(5000, 'n');
    const VectorCase cases[] = {
        {{"--vanilla --verbose", "f.Zyl", "a b"}, {"--vanilla", "--file=f.Zyl", "--args", "a b"}},
        {{"--vanilla\t--save", "f.Zyl"}, {"--vanilla", "--save", "--file=f.Zyl"}},
        {{"--help", "f.Zyl"}, {"--help", "--file=f.Zyl"}},
        {{"--version", "-e", "1"}, {"--version", "-e", "1"}},
        {{"-e", "1", "-e", "2", "--vanilla", "x"}, {"-e", "1", "-e", "2", "--args", "--vanilla", "x"}},
        {{"-e", "1", "f.Zyl"}, {"-e", "1", "--args", "f.Zyl"}},
        {{"-e", "-e"}, {"-e", "-e"}},
        {{"f.Zyl", "--verbose", "-e", "x"}, {"--file=f.Zyl", "--args", "--verbose", "-e", "x"}},
        {{"--default-packages=a,b", "-e", "1"}, {"-e", "1"}},
        {{"--default-packages", "-e", "1"}, {"--default-packages", "-e", "1"}},
        {{"--default-packages=", "-e", "1"}, {"-e", "1"}},
        {{name5000}, {"--file=" + name5000}},
        {{""}, {"--file="}},
        {{"-"}, {"--file=-"}},
        {{"-x", "say \"hi\"", "C:\\dir\\"}, {"--file=-x", "--args", "say \"hi\"", "C:\\dir\\"}},
        {{"--", "\xc3\xa9t\xc3\xa9.Zyl"}, {"--", "--file=\xc3\xa9t\xc3\xa9.Zyl"}},
    };
    for (const VectorCase &c : cases) {
        clearLog(*tree);
        RunResult result = runScript(*tree, c.args);
        std::string label = c.args[0].substr(0, 30);
        EXPECT_EQ(result.status, 0u) << label;
        Strings expected = fixed();
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        EXPECT_EQ(frontEndVector(*tree), expected) << label;
    }
}

TEST_F(ScriptRun, MainLoopSeesTheExpressionsAndTheFile)
{
    RunResult expressions = runScript(*tree, {"-e", "1", "-e", "x <- 'a b'"});
    EXPECT_EQ(expressions.status, 0u);
    EXPECT_EQ(expressions.out, crlf("expression: 1\nexpression: x <- 'a b'\n"));
    EXPECT_EQ(expressions.err, "");

    RunResult file = runScript(*tree, {"s.Zyl", "-e", "2"});
    EXPECT_EQ(file.out, crlf("file: s.Zyl\n"));
}

TEST_F(ScriptRun, VerboseTracesTheVectorAndTheSettingWhenItCameFirst)
{
    const std::string path = frontEndPath(*tree);
    const std::string trace = "running\n  '" + path + " --no-echo --no-restore -e 1'\n\n";

    RunResult plain = runScript(*tree, {"--verbose", "-e", "1"});
    EXPECT_EQ(plain.status, 0u);
    EXPECT_EQ(plain.err, crlf(trace));

    clearLog(*tree);
    RunResult first = runScript(*tree, {"--verbose", "--default-packages=sundries", "-e", "1"});
    EXPECT_EQ(first.err, crlf("setting 'ZYL_DEFAULT_PACKAGES=sundries'\n" + trace));
    EXPECT_EQ(libraryCalls(*tree).at(0).at("defaultPackages"), "sundries");

    clearLog(*tree);
    RunResult second = runScript(*tree, {"--default-packages=sundries", "--verbose", "-e", "1"});
    EXPECT_EQ(second.err, crlf(trace));
    EXPECT_EQ(libraryCalls(*tree).at(0).at("defaultPackages"), "sundries");

    // After an expression --verbose is a script argument: no trace.
    RunResult late = runScript(*tree, {"-e", "1", "--verbose"});
    EXPECT_EQ(late.err, "");

    RunResult file = runScript(*tree, {"--verbose", "a b.Zyl", "x y"});
    EXPECT_EQ(file.err,
              crlf("running\n  '" + path + " --no-echo --no-restore --file=a b.Zyl --args x y'\n\n"));
}

TEST_F(ScriptRun, ZylhomeNamesTheFrontEndWithMixedSeparators)
{
    runScript(*tree, {"-e", "1"}, {{"ZYLHOME", "C:\\Zyl home"}});
    EXPECT_EQ(frontEndVector(*tree).at(0), "C:\\Zyl home\\bin/x64\\Zylterm.exe");

    clearLog(*tree);
    runScript(*tree, {"-e", "1"}, {{"ZYLHOME", ""}});
    EXPECT_EQ(frontEndVector(*tree).at(0), frontEndPath(*tree));
}

struct PackagesCase {
    Strings options;
    const char *scriptDefault;
    const char *existing;
    const char *legacy;
    const char *expected; // ZYL_DEFAULT_PACKAGES as the library sees it
};

std::optional<std::string> optional(const char *value)
{
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST_F(ScriptRun, DefaultPackagesPrecedence)
{
    const PackagesCase cases[] = {
        {{}, nullptr, nullptr, nullptr, nullptr},
        {{}, "a", nullptr, nullptr, "a"},
        {{}, nullptr, "b", nullptr, "b"},
        {{}, nullptr, nullptr, "yes", legacyList},
        {{}, nullptr, nullptr, "YES", nullptr},
        {{}, nullptr, nullptr, "Yes", nullptr},
        {{}, nullptr, "b", "yes", "b"},
        {{}, "a", "b", "yes", "a"},
        {{}, "a", nullptr, "yes", "a"},
        {{"--default-packages=c"}, "a", "b", "yes", "c"},
        // An empty list removes the variable, and the option still counts.
        {{"--default-packages="}, "a", "b", "yes", nullptr},
        // An empty script value removes it too; the legacy rule then applies.
        {{}, "", "b", nullptr, nullptr},
        {{}, "", "b", "yes", legacyList},
    };
    for (const PackagesCase &c : cases) {
        clearLog(*tree);
        Strings args = c.options;
        args.insert(args.end(), {"-e", "1"});
        EnvChanges env = {{"ZYL_SCRIPT_DEFAULT_PACKAGES", optional(c.scriptDefault)},
                          {"ZYL_DEFAULT_PACKAGES", optional(c.existing)},
                          {"ZYL_SCRIPT_LEGACY", optional(c.legacy)}};
        RunResult result = runScript(*tree, args, env);
        std::string label = (c.options.empty() ? "" : c.options[0]) + "/" +
                            (c.scriptDefault ? c.scriptDefault : "-") + "/" +
                            (c.existing ? c.existing : "-") + "/" + (c.legacy ? c.legacy : "-");
        EXPECT_EQ(result.status, 0u) << label;
        EXPECT_EQ(result.err, "") << label;
        std::vector<json> calls = libraryCalls(*tree);
        ASSERT_FALSE(calls.empty()) << label;
        EXPECT_EQ(calls.at(0).at("defaultPackages"), c.expected ? json(c.expected) : json(nullptr))
            << label;
    }
}

struct OrderCase {
    const char *before;  // Zyl_Interactive before the options
    const char *after;   // and after
    const char *restore; // Zyl_RestoreHistory after
    Strings calls;
};

TEST_F(ScriptRun, CallsTheLibrariesInOrder)
{
    const Strings head = {"Zyl_is_redirection_tty", "getDLLVersion"};
    const OrderCase cases[] = {
        {"0", "0", "1", {"cmdlineoptions", "GA_initapp", "readconsolecfg", "Zylf_mainloop"}},
        {"1", "1", "1",
         {"Zyl_gl_tab_set", "cmdlineoptions", "GA_initapp", "readconsolecfg", "gl_hist_init",
          "gl_loadhistory", "saveConsoleTitle", "Zylf_mainloop"}},
        {"1", "1", "0",
         {"Zyl_gl_tab_set", "cmdlineoptions", "GA_initapp", "readconsolecfg", "gl_hist_init",
          "saveConsoleTitle", "Zylf_mainloop"}},
        {"1", "0", "1",
         {"Zyl_gl_tab_set", "cmdlineoptions", "GA_initapp", "readconsolecfg", "Zylf_mainloop"}},
        {"0", "1", "1",
         {"cmdlineoptions", "GA_initapp", "readconsolecfg", "gl_hist_init", "gl_loadhistory",
          "saveConsoleTitle", "Zylf_mainloop"}},
    };
    for (const OrderCase &c : cases) {
        clearLog(*tree);
        RunResult result = runScript(*tree, {"s.Zyl"},
                                     {{"ZYL_STANDIN_INTERACTIVE_BEFORE", c.before},
                                      {"ZYL_STANDIN_INTERACTIVE", c.after},
                                      {"ZYL_STANDIN_RESTORE_HISTORY", c.restore},
                                      {"ZYL_STANDIN_HISTORY_SIZE", "250"},
                                      {"ZYL_STANDIN_HISTORY_FILE", "C:\\h\\my .Zylhistory"}});
        std::string label = std::string(c.before) + c.after + c.restore;
        EXPECT_EQ(result.status, 0u) << label;
        EXPECT_EQ(result.err, "") << label;
        std::vector<json> calls = libraryCalls(*tree);
        Strings expected = head;
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(callNames(calls), expected) << label;
        for (const json &call : calls) {
            const std::string name = call.at("call");
            if (name == "Zyl_is_redirection_tty") {
                EXPECT_EQ(call.at("args"), json::array({0})) << label;
            } else if (name == "GA_initapp") {
                EXPECT_EQ(call.at("args"), json::array({0, nullptr})) << label;
            } else if (name == "gl_hist_init") {
                EXPECT_EQ(call.at("args"), json::array({250, 1})) << label;
            } else if (name == "gl_loadhistory") {
                EXPECT_EQ(call.at("args"), json::array({"C:\\h\\my .Zylhistory"})) << label;
            }
            // The mode is set before the version is asked for.
            if (name != "Zyl_is_redirection_tty" && call.contains("state")) {
                EXPECT_EQ(call.at("state").at("CharacterMode"), 1) << label << name;
            }
        }
        EXPECT_EQ(calls.at(0).at("state").at("CharacterMode"), 0) << label;
    }
}

TEST_F(ScriptRun, AnotherLibraryVersionStopsAfterTheModeWasSet)
{
    for (const char *version : {"4.6.1", "4.6", "", "4.6.0 "}) {
        clearLog(*tree);
        RunResult result = runScript(*tree, {"-e", "1"}, {{"ZYL_STANDIN_DLL_VERSION", version}});
        EXPECT_EQ(result.status, 1u) << version;
        EXPECT_EQ(result.err, crlf("Error: ZYL.DLL version does not match\n")) << version;
        EXPECT_EQ(result.out, "") << version;
        std::vector<json> calls = libraryCalls(*tree);
        EXPECT_EQ(callNames(calls), (Strings{"Zyl_is_redirection_tty", "getDLLVersion"})) << version;
        EXPECT_EQ(calls.back().at("state").at("CharacterMode"), 1) << version;
        EXPECT_EQ(calls.back().at("result"), version) << version;
    }
}

TEST_F(ScriptRun, RunsUnderTheUtf8ProcessCodePage)
{
    runScript(*tree, {"-e", "1"});
    std::vector<json> calls = libraryCalls(*tree);
    ASSERT_FALSE(calls.empty());
    for (const json &call : calls)
        EXPECT_EQ(call.at("console").at("processCP"), 65001) << call.at("call");
}

TEST_F(ScriptRun, IsReachedThroughTheLauncher)
{
    RunResult result = run(*tree, tree->root + "\\bin\\Zylscript.exe", {"-e", "x y", "a"});
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(result.out, crlf("expression: x y\n"));
    Strings expected = fixed();
    expected.insert(expected.end(), {"-e", "x y", "--args", "a"});
    EXPECT_EQ(frontEndVector(*tree), expected);
}

// The relaunch: the library reports a redirection terminal for both
// descriptors and standard input is a pipe.
class ScriptRelaunch : public ScriptRun {
protected:
    EnvChanges terminal(bool adapter, const EnvChanges &more = {}) const
    {
        return redirectionTerminal(*tree, adapter, more);
    }
};

TEST_F(ScriptRelaunch, AFileRunIsRelaunchedUnderTheAdapter)
{
    RunResult result = runScript(*tree, {"--default-packages=sundries", "my s.Zyl", "a \"q\" b\\"},
                                 terminal(true, {{"ZYL_STANDIN_STATUS", "0x12345"}}));
    EXPECT_EQ(result.status, 0x12345u);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");

    // Only the relaunch test reached the library.
    EXPECT_EQ(callNames(libraryCalls(*tree)),
              (Strings{"Zyl_is_redirection_tty", "Zyl_is_redirection_tty"}));
    std::vector<json> programs = programRecords(*tree);
    ASSERT_EQ(programs.size(), 3u);

    EXPECT_EQ(programs[0].at("program"), "winpty.exe");
    EXPECT_EQ(argvOf(programs[0]).at(1), "--version");
    EXPECT_EQ(argvOf(programs[0]).size(), 2u);
    // The probe's output is discarded.
    EXPECT_EQ(programs[0].at("stdout"), "char");
    EXPECT_EQ(programs[0].at("stderr"), "char");

    const std::string path = frontEndPath(*tree);
    EXPECT_EQ(programs[1].at("program"), "winpty.exe");
    EXPECT_EQ(programs[1].at("commandLine"),
              "\"winpty.exe\" \"" + path +
                  "\" \"--no-echo\" \"--no-restore\" \"--file=my s.Zyl\" \"--args\" "
                  "\"a \\\"q\\\" b\\\\\"");

    EXPECT_EQ(programs[2].at("program"), "Zylterm.exe");
    EXPECT_EQ(argvOf(programs[2]),
              (Strings{path, "--no-echo", "--no-restore", "--file=my s.Zyl", "--args", "a \"q\" b\\"}));
    EXPECT_EQ(programs[2].at("environment").at("ZYL_DEFAULT_PACKAGES"), "sundries");
    EXPECT_EQ(programs[2].at("codePage"), 65001);
}

TEST_F(ScriptRelaunch, TheLineOfTheFixedEntriesAndAFileIsThePlainOne)
{
    RunResult result = runScript(*tree, {"s.Zyl"}, terminal(true, {{"ZYL_STANDIN_STATUS", "3"}}));
    EXPECT_EQ(result.status, 3u);
    std::vector<json> programs = programRecords(*tree);
    ASSERT_EQ(programs.size(), 3u);
    // What the starter handed the adapter: its direct line.
    EXPECT_EQ(programs[1].at("commandLine"),
              "\"winpty.exe\" \"" + frontEndPath(*tree) +
                  "\" \"--no-echo\" \"--no-restore\" \"--file=s.Zyl\"");
}

TEST_F(ScriptRelaunch, WithoutTheAdapterTheRunStaysInThisProcessSilently)
{
    RunResult result = runScript(*tree, {"s.Zyl"}, terminal(false));
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, crlf("file: s.Zyl\n"));
    EXPECT_TRUE(programRecords(*tree).empty());
    EXPECT_EQ(callNames(libraryCalls(*tree)),
              (Strings{"Zyl_is_redirection_tty", "Zyl_is_redirection_tty", "getDLLVersion",
                       "cmdlineoptions", "GA_initapp", "readconsolecfg", "Zylf_mainloop"}));
}

TEST_F(ScriptRelaunch, AnExpressionRunIsNeverRelaunched)
{
    RunResult result = runScript(*tree, {"-e", "1", "s.Zyl"}, terminal(true));
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(result.out, crlf("expression: 1\n"));
    EXPECT_TRUE(programRecords(*tree).empty()); // not even the probe
}

TEST_F(ScriptRelaunch, NeedsAllThreeConditions)
{
    struct Case {
        InputKind input;
        const char *tty0;
        const char *tty1;
        Strings asked; // descriptors asked
    };
    const Case cases[] = {
        {INPUT_PIPE, "0", "1", {"0"}},
        {INPUT_NUL, "1", "1", {"0"}}, // NUL is a character device
        {INPUT_PIPE, "1", "0", {"0", "1"}},
    };
    for (const Case &c : cases) {
        clearLog(*tree);
        RunResult result = runScriptWith(*tree, c.input, {"s.Zyl"},
                                         {{"ZYL_STANDIN_REDIRECTION_TTY_0", c.tty0},
                                          {"ZYL_STANDIN_REDIRECTION_TTY_1", c.tty1},
                                          {"PATH", pathWithAdapter(*tree)}});
        std::string label = std::string(c.tty0) + c.tty1 + (c.input == INPUT_NUL ? " NUL" : " pipe");
        EXPECT_EQ(result.status, 0u) << label;
        EXPECT_EQ(result.out, crlf("file: s.Zyl\n")) << label;
        EXPECT_TRUE(programRecords(*tree).empty()) << label;
        Strings asked;
        for (const json &call : libraryCalls(*tree))
            if (call.at("call") == "Zyl_is_redirection_tty")
                asked.push_back(std::to_string(call.at("args").at(0).get<int>()));
        EXPECT_EQ(asked, c.asked) << label;
    }
}

} // namespace
