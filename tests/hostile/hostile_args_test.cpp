// Arguments that the command processor would reinterpret, through every route
// that starts a child: each must arrive byte for byte, or, where the command
// processor has to be involved and no documented escape exists, be refused
// before anything runs.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"
#include "hostile_arguments.h"
#include "script_tree.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

class Hostile : public ::testing::Test {
protected:
    void SetUp() override
    {
        staged = stageDispatchTree("hostile");
        // A script on the PATH that hands its arguments to a recorder.
        for (const char *script : {"zylbat.bat", "zylcmdscript.cmd"})
            writeFile(staged.tools + "\\" + script, "@\"%~dp0zyltool.exe\" %*\r\n");
    }

    RunResult zyl(const Strings &args, const EnvChanges &env = {})
    {
        return run(staged.tree, staged.zyl, args, merged(staged.env, env));
    }

    // The one record the run left, its argv without element 0.
    Strings onlyRecordArguments() { return zyltest::onlyRecordArguments(staged.tree); }

    void expectNothingElseRan()
    {
        EXPECT_FALSE(fileExists(staged.tree.root + "\\file.txt"));
    }

    Staged staged;
};

struct Route {
    const char *name;
    Strings before; // the words that select the route
    Strings fixed;  // what the child receives before the passed arguments
};

TEST_F(Hostile, ArgumentsReachProgramsStartedFromABareWordUnchanged)
{
    const std::string &home = staged.home; // the templates append slashes to it
    const Route routes[] = {
        {"texify", {"CMD", "texify"},
         {"-I", home + "/share/texmf/tex/latex", "-I", home + "/share/texmf/bibtex/bst"}},
        {"config", {"CMD", "config"}, {home + "/bin/config.sh"}},
        {".sh", {"CMD", "tool.sh"}, {"tool.sh"}},
        {".pl", {"CMD", "script.pl"}, {"script.pl"}},
        {"program", {"CMD", "zyltool"}, {}},
    };
    for (const Route &route : routes) {
        clearLog(staged.tree);
        RunResult result = zyl(concat(route.before, allHostile()));
        EXPECT_EQ(result.status, 0u) << route.name;
        EXPECT_EQ(result.err, "") << route.name;
        EXPECT_EQ(onlyRecordArguments(), concat(route.fixed, allHostile())) << route.name;
    }
    expectNothingElseRan();
}

TEST_F(Hostile, ScriptsGetWhatTheCommandProcessorLeavesAloneAndNothingElse)
{
    for (const char *script : {"zylbat", "zylcmdscript"}) {
        clearLog(staged.tree);
        RunResult result = zyl(concat({"CMD", script}, quotedSafe));
        EXPECT_EQ(result.status, 0u) << script;
        EXPECT_EQ(onlyRecordArguments(), quotedSafe) << script;

        for (const std::string &arg : processorHostile) {
            clearLog(staged.tree);
            result = zyl({"CMD", script, "ok", arg});
            EXPECT_EQ(result.status, 1u) << script << " " << arg;
            // The refusal names the argument by its number and its text,
            // every character outside printable ASCII escaped.
            std::string shown;
            for (char c : arg)
                shown += c == '\n' ? std::string("\\u000A") : std::string(1, c);
            EXPECT_EQ(result.err.rfind("command not run: argument 4 (" + shown + "): it holds ", 0),
                      0u)
                << result.err;
            EXPECT_NE(result.err.find("; pass it to a program rather than to a script"),
                      std::string::npos)
                << result.err;
            EXPECT_EQ(result.out, "");
            EXPECT_TRUE(records(staged.tree).empty()) << script << " " << arg;
        }
    }
    expectNothingElseRan();
}

TEST_F(Hostile, ArgumentsReachProgramsNamedByPathUnchanged)
{
    struct ByPath {
        std::string program;
        Strings before;
        const char *reached;
    };
    const ByPath routes[] = {
        {staged.launcher, {}, "Zylterm.exe"},
        {staged.zyl, {}, "Zylterm.exe"},
        {staged.zylcmd, {"open"}, "open.exe"},
        {staged.launcher, {"CMD", "open"}, "open.exe"},
    };
    for (const ByPath &route : routes) {
        clearLog(staged.tree);
        EnvChanges env = staged.env;
        RunResult result = run(staged.tree, route.program, concat(route.before, allHostile()), env);
        EXPECT_EQ(result.status, 0u) << route.program;
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u) << route.program;
        EXPECT_EQ(seen[0]["program"], route.reached);
        EXPECT_EQ(afterProgram(argvOf(seen[0])), allHostile()) << route.program;
    }
    expectNothingElseRan();
}

// A batch script named by path reaches the command processor however it is
// spelled, so it gets the processor's checks, as a bare word does.
TEST_F(Hostile, BatchScriptsNamedByPathGetTheSameChecksAsBareWords)
{
    const std::string script = staged.tools + "\\zylbat.bat";
    const std::string shortScript = shortPath(script);
    ASSERT_EQ(shortScript.find(' '), std::string::npos) << shortScript;
    const Strings spellings = {
        script, // holds blanks: composed in quotes
        shortScript, // none: composed bare
        staged.tools + "\\ZYLBAT.BAT",
        staged.tools + "\\zylbat", // completed with PATHEXT
        shortScript.substr(0, shortScript.size() - 4),
        staged.tools + "\\zylbat.bat.",
        shortScript + " ",
        staged.tools + "\\zylcmdscript.cmd",
    };
    const Strings hostile = concat(processorHostile, {"a\" & perl INJECTED & \""});
    const std::pair<std::string, Strings> routes[] = {
        {staged.zylcmd, {}}, {staged.zyl, {"CMD"}}, {staged.launcher, {"CMD"}}};
    for (const auto &route : routes)
        for (const std::string &spelling : spellings) {
            std::string label = route.first + " " + spelling;
            clearLog(staged.tree);
            RunResult result =
                run(staged.tree, route.first, concat(concat(route.second, {spelling}), quotedSafe),
                    staged.env);
            EXPECT_EQ(result.status, 0u) << label << "\n" << result.err;
            EXPECT_EQ(onlyRecordArguments(), quotedSafe) << label;

            for (const std::string &arg : hostile) {
                clearLog(staged.tree);
                result = run(staged.tree, route.first,
                             concat(route.second, {spelling, "ok", arg}), staged.env);
                EXPECT_EQ(result.status, 1u) << label << " " << arg;
                EXPECT_EQ(result.err.rfind("command not run: ", 0), 0u) << label << result.err;
                EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
                EXPECT_EQ(result.out, "") << label;
                EXPECT_TRUE(records(staged.tree).empty()) << label << " " << arg;
            }
        }
    expectNothingElseRan();
}

// A program named by path is started directly whatever its letter case, and
// a path without its extension is completed as the processor completes it.
TEST_F(Hostile, ProgramsNamedByPathStartDirectlyHoweverSpelled)
{
    const std::string tool = staged.tools + "\\zyltool.exe";
    for (const std::string &spelling :
         {tool, staged.tools + "\\ZYLTOOL.EXE", staged.tools + "\\zyltool",
          shortPath(tool), staged.tools + "\\zyltool.exe."}) {
        clearLog(staged.tree);
        RunResult result = run(staged.tree, staged.zylcmd, concat({spelling}, allHostile()), staged.env);
        EXPECT_EQ(result.status, 0u) << spelling << "\n" << result.err;
        EXPECT_EQ(onlyRecordArguments(), allHostile()) << spelling;
    }
    RunResult result =
        run(staged.tree, staged.zylcmd, {staged.tools + "\\missing.exe", "a"}, staged.env);
    EXPECT_EQ(result.status, 9009u);
    EXPECT_EQ(result.err, crlf("unable to run " + staged.tools + "\\missing.exe\n"));
    expectNothingElseRan();
}

TEST_F(Hostile, TheProcessorsOwnCommandsStayItsOwn)
{
    RunResult result = zyl({"CMD", "set", "ZYL_CMD"});
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(result.out, crlf("ZYL_CMD=Zyl CMD\n"));
    result = zyl({"CMD", "SET", "ZYL_CMD"});
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(result.out, crlf("ZYL_CMD=Zyl CMD\n"));
}

// The routes that take a command word: Zylcmd, Zyl CMD and the launcher's
// chain.
std::vector<std::pair<std::string, Strings>> wordRoutes(const Staged &staged)
{
    return {{staged.zylcmd, {}}, {staged.zyl, {"CMD"}}, {staged.launcher, {"CMD"}}};
}

// A script whose name begins like one of the processor's own commands is the
// script, by bare word and by path; the command never runs.
TEST_F(Hostile, ScriptsNamedLikeTheProcessorsCommandsRunAsThemselves)
{
    const Strings names = {"del_old.bat", "del-old.bat", "del+old.bat", "del[1].bat",
                           "echo-args.cmd", "start-server.bat", "rd_tmp.bat", "echo.bat"};
    const std::string work = staged.tree.root + "\\work";
    makeDirectories(work);
    for (const std::string &name : names)
        writeFile(work + "\\" + name, "@\"" + staged.tools + "\\zyltool.exe\" %*\r\n");
    const Strings args = {"victim.txt", "a b", "!x!"};
    for (const auto &route : wordRoutes(staged))
        for (const std::string &name : names) {
            // "echo" alone is the processor's own command, not echo.bat.
            std::string bare = name == "echo.bat" ? name : name.substr(0, name.find('.', 1));
            for (const std::string &word : {bare, name, work + "\\" + name}) {
                std::string label = route.first + " " + word;
                writeFile(work + "\\victim.txt", "keep");
                clearLog(staged.tree);
                RunResult result = run(staged.tree, route.first,
                                       concat(concat(route.second, {word}), args), staged.env, work);
                EXPECT_EQ(result.status, 0u) << label << "\n" << result.err;
                EXPECT_EQ(onlyRecordArguments(), args) << label;
                EXPECT_EQ(readFile(work + "\\victim.txt"), "keep") << label;
            }
        }
}

// A word that names no file and is not exactly one of the processor's
// commands starts nothing, whatever it begins with.
TEST_F(Hostile, WordsThatNameNothingRunNothing)
{
    const std::string work = staged.tree.root + "\\work";
    makeDirectories(work);
    for (const auto &route : wordRoutes(staged))
        for (const char *word : {"del_cache", "no-such-zyl-tool", "echo-x", "@zyltool", "set_up",
                                 "type-ahead"}) {
            std::string label = route.first + " " + word;
            writeFile(work + "\\victim.txt", "keep");
            RunResult result = run(staged.tree, route.first,
                                   concat(route.second, {word, "victim.txt"}), staged.env, work);
            EXPECT_EQ(result.status, 9009u) << label;
            EXPECT_EQ(result.err, crlf(std::string("unable to run ") + word + "\n")) << label;
            EXPECT_EQ(result.out, "") << label;
            EXPECT_TRUE(records(staged.tree).empty()) << label;
            EXPECT_EQ(readFile(work + "\\victim.txt"), "keep") << label;
        }
}

// A script for sh or perl reaches it as one word, blanks and all.
TEST_F(Hostile, ScriptNamesReachShAndPerlAsOneWord)
{
    for (const char *script : {"my tool.sh", "tab\tname.pl", "sh tool.sh", "plain.sh", "a\"b.pl"})
        for (const auto &route : wordRoutes(staged)) {
            clearLog(staged.tree);
            RunResult result =
                run(staged.tree, route.first, concat(route.second, {script, "a b"}), staged.env);
            EXPECT_EQ(result.status, 0u) << route.first << " " << script << "\n" << result.err;
            EXPECT_EQ(onlyRecordArguments(), (Strings{script, "a b"})) << route.first << script;
        }
}

TEST(HostileRelaunch, EveryEntryReachesTheRelaunchedFrontEndUnchanged)
{
    Tree tree = makeScriptTree("hostile relaunch");
    EnvChanges terminal = {{"ZYL_STANDIN_REDIRECTION_TTY_0", "1"},
                           {"ZYL_STANDIN_REDIRECTION_TTY_1", "1"},
                           {"PATH", pathWithAdapter(tree)}};
    RunResult result = runScript(tree, concat({"my %PATH% s.Zyl"}, allHostile()), terminal);
    EXPECT_EQ(result.status, 0u);
    std::vector<nlohmann::json> programs = programRecords(tree);
    ASSERT_EQ(programs.size(), 3u);
    EXPECT_EQ(programs[2].at("program"), "Zylterm.exe");
    EXPECT_EQ(argvOf(programs[2]),
              concat({frontEndPath(tree), "--no-echo", "--no-restore", "--file=my %PATH% s.Zyl",
                      "--args"},
                     allHostile()));
    EXPECT_FALSE(fileExists(tree.root + "\\file.txt"));
}

TEST(HostileRelaunch, ALineOverThePlatformsLimitIsRefusedAsTooLong)
{
    Tree tree = makeScriptTree("relaunch limit");
    EnvChanges terminal = {{"ZYL_STANDIN_REDIRECTION_TTY_0", "1"},
                           {"ZYL_STANDIN_REDIRECTION_TTY_1", "1"},
                           {"PATH", pathWithAdapter(tree)}};
    // Zylscript's own line fits; the relaunch line, with the adapter, the
    // front end's path and its options in front, does not.
    std::string arg(32767 - scriptProgram(tree).size() - 20, 'a');
    RunResult result = runScript(tree, {"s.Zyl", arg}, terminal);
    EXPECT_EQ(result.status, 27u);
    EXPECT_EQ(result.err, crlf("command line too long\n"));
    for (const nlohmann::json &record : programRecords(tree))
        EXPECT_NE(record.at("program"), "Zylterm.exe");
}

} // namespace
