// ZYL_TRACE under the real programs: the trace of each route names the line
// the stand-in then receives, byte for byte, and the variables it was given;
// "dry" starts nothing; the trace never reaches standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "command_table.h"
#include "dispatch_tree.h"
#include "harness.h"
#include "script_tree.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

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

    RunResult runTraced(const std::string &program, const Strings &args,
                        const std::string &mode = "1")
    {
        clearLog(staged.tree);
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
        if (commandTable[i].batchRunner)
            continue; // it starts its own child, traced below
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

// The name of a traced "NAME=value".
std::string nameOf(const std::string &assignment)
{
    return assignment.substr(0, assignment.find('=', 1));
}

// What is traced is what the program set, as it set it: a variable the site
// file sets and the commands' environment sets again shows once, with the
// value the child gets; one the site file removes (an empty quoted value)
// shows as unset; one that
// ends as it began shows nothing. The lines come in the order the
// variables were first set.
TEST_F(Trace, EachVariableShowsOnceWithWhatItEndsAs)
{
    writeSiteFile(staged,
              "ZYL_VERSION=9.9\n"
              "ZYL_GONE=''\n"
              "ZYL_SAME=same\n"
              "ZYL_TWICE=1\n"
              "ZYL_BACK=other\n"
              "ZYL_TWICE=2\n"
              "ZYL_BACK=kept\n"
              "ZYL_NEVER=''\n");
    EnvChanges env = staged.env;
    env["ZYL_TRACE"] = "1";
    env["ZYL_GONE"] = "there";
    env["ZYL_SAME"] = "same";
    env["ZYL_BACK"] = "kept";
    RunResult result = run(staged.tree, staged.zyl, {"--vanilla", "CMD", "build", "p"}, env);
    EXPECT_EQ(result.status, 0u) << result.err;
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u) << result.err;

    EXPECT_EQ(traced(result.err, "unset"), Strings{"ZYL_GONE"});
    EXPECT_EQ(envOf(seen[0], "ZYL_GONE"), std::nullopt);
    Strings names;
    for (const std::string &assignment : traced(result.err, "set")) {
        std::string name = nameOf(assignment);
        for (const std::string &before : names)
            EXPECT_NE(_stricmp(before.c_str(), name.c_str()), 0) << name << " shows twice";
        names.push_back(name);
        // The options before CMD set a lone carriage return, shown escaped.
        std::string value = assignment.substr(name.size() + 1);
        EXPECT_EQ(envOf(seen[0], name), value == "\\r" ? "\r" : value) << assignment;
    }
    const std::string order[] = {"ZYL_PROFILE_USER", "ZYL_HOME", "ZYL_VERSION", "ZYL_TWICE",
                                 "PATH"};
    size_t last = 0;
    for (const std::string &name : order) {
        auto at = std::find(names.begin(), names.end(), name);
        ASSERT_NE(at, names.end()) << name << "\n" << result.err;
        EXPECT_GE((size_t)(at - names.begin()), last) << name << "\n" << result.err;
        last = (size_t)(at - names.begin());
    }
    EXPECT_EQ(envOf(seen[0], "ZYL_TWICE"), "2");
    for (const char *unchanged : {"ZYL_SAME", "ZYL_BACK", "ZYL_NEVER"})
        EXPECT_EQ(std::find(names.begin(), names.end(), unchanged), names.end()) << unchanged;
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
    // The processor is told the script's full path, and only what /s strips
    // is around it.
    std::string ends = "\\zylbat.bat\" \"ok\"\"";
    ASSERT_GE(line[0].size(), ends.size());
    EXPECT_EQ(line[0].substr(line[0].size() - ends.size()), ends) << line[0];
    EXPECT_NE(line[0].find("\" /d /v:off /s /c \"\""), std::string::npos) << line[0];

    // An empty PATHEXT entry changes nothing of what is named: the file traced
    // is the one that runs.
    clearLog(staged.tree);
    EnvChanges env = staged.env;
    env["ZYL_TRACE"] = "1";
    env["PATHEXT"] = ".EXE;;.BAT";
    result = run(staged.tree, staged.zylcmd, {"zylbat", "ok"}, env);
    EXPECT_EQ(result.status, 0u) << result.err;
    file = traced(result.err, "file");
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(longPath(file[0]), staged.tools + "\\zylbat.bat");
    EXPECT_EQ(records(staged.tree).size(), 1u);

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

// A dry run starts nothing and answers what the real run would, wherever
// that needs no child: 1 refused, 9009 nothing found, 27 too long, else 0.
TEST_F(Trace, DryStartsNothingAndAnswersAsTheRunWould)
{
    writeFile(staged.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
    const std::pair<Strings, DWORD> routes[] = {
        {{"--vanilla"}, 0},
        {{"CMD", "build", "p"}, 0},
        {{"CMD", "zyltool"}, 0},
        {{"CMD", "zylbat", "ok"}, 0},
        {{"CMD", "BATCH", "s.Zyl"}, 0},
        {{"CMD", "zylbat", "%PATH%"}, 1},
        {{"CMD", "no-such-zyl-tool"}, 9009},
        {{"CMD", "zylbat", std::string(8200, 'a')}, 27},
        {{"CMD", "BATCH", "s.Zyl", "s.Zyl"}, 2},
    };
    for (const auto &route : routes) {
        const Strings &args = route.first;
        std::string label;
        for (const std::string &arg : args)
            label += arg.substr(0, 20) + " ";
        RunResult result = runTraced(staged.zyl, args, "dry");
        EXPECT_EQ(result.status, route.second) << label;
        EXPECT_EQ(result.out, "");
        // The batch runner's own check comes before any line.
        EXPECT_EQ(traced(result.err, "line").size(), args.size() == 4 ? 0u : 1u) << label << result.err;
        EXPECT_TRUE(records(staged.tree).empty()) << label;
        if (route.second != 0) {
            RunResult real = runTraced(staged.zyl, args, "");
            EXPECT_EQ(real.status, route.second) << label;
        }
        // The launcher's own child would have to start to tell more.
        result = runTraced(staged.launcher, args, "dry");
        EXPECT_EQ(result.status, 0u) << label;
        EXPECT_EQ(traced(result.err, "line").size(), 1u) << label << result.err;
        EXPECT_TRUE(records(staged.tree).empty()) << label;
    }
    EXPECT_FALSE(fileExists(staged.tree.root + "\\s.Zylout"));
    EXPECT_EQ(readFile(staged.tree.root + "\\s.Zyl"), "1\n");
}

// The command processor is COMSPEC only where that names an existing file by
// its full path; otherwise, or when it cannot be started, the system's own.
TEST_F(Trace, TheProcessorIsAFullPathToAFile)
{
    writeFile(staged.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
    // A processor planted in the current folder must never run.
    placeProgram(staged.tree, "cmd.exe", "zylrecorder");
    std::string notAProgram = staged.tree.root + "\\s.Zyl";
    for (const std::string &comspec :
         {std::string("cmd.exe"), std::string("cmd"), std::string("%SystemRoot%\\system32\\cmd.exe"),
          std::string("\"C:\\windows\\system32\\cmd.exe\""), staged.tree.root + "\\missing.exe",
          notAProgram, std::string("")}) {
        clearLog(staged.tree);
        EnvChanges env = staged.env;
        env["COMSPEC"] = comspec;
        env["ZYL_TRACE"] = "1";
        RunResult result = run(staged.tree, staged.zylcmd, {"zylbat", "a b"}, env);
        EXPECT_EQ(result.status, 0u) << comspec << "\n" << result.err;
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u) << comspec;
        EXPECT_EQ(seen[0].at("program"), "zyltool.exe") << comspec;
        EXPECT_EQ(argvOf(seen[0]), (Strings{staged.tools + "\\zyltool.exe", "a b"})) << comspec;
        Strings line = traced(result.err, "line");
        ASSERT_FALSE(line.empty()) << comspec;
        EXPECT_EQ(line.back().rfind("\"C:\\windows\\system32\\cmd.exe\" /d /v:off /s /c ", 0), 0u)
            << line.back();
    }
}

TEST(TraceScript, ADryRunShowsTheVectorAndCallsNothingOfTheLibrarysRun)
{
    Tree tree = makeScriptTree("trace dry script");
    RunResult result = runScript(tree, {"-e", "1+1"}, {{"ZYL_TRACE", "dry"}});
    EXPECT_EQ(result.status, 0u) << result.err;
    EXPECT_EQ(result.out, "");
    Strings arguments = traced(result.err, "argument");
    for (const std::string &name : callNames(libraryCalls(tree)))
        EXPECT_TRUE(name != "cmdlineoptions" && name != "Zylf_mainloop" && name != "GA_initapp")
            << name;
    // The vector shown is the one a real run hands to the library.
    RunResult real = runScript(tree, {"-e", "1+1"});
    EXPECT_EQ(real.status, 0u);
    EXPECT_EQ(arguments, frontEndVector(tree));
    ASSERT_GE(arguments.size(), 2u) << result.err;
    EXPECT_EQ(arguments.back(), "1+1");
    clearLog(tree);

    // Where the relaunch would be tried, the probe is not run and the trace
    // says so, with the line of the relaunch.
    EnvChanges terminal = redirectionTerminal(tree, true, {{"ZYL_TRACE", "dry"}});
    result = runScript(tree, {"s.Zyl"}, terminal);
    EXPECT_EQ(result.status, 0u) << result.err;
    EXPECT_TRUE(programRecords(tree).empty());
    EXPECT_EQ(traced(result.err, "note").size(), 1u) << result.err;
    EXPECT_EQ(traced(result.err, "line").size(), 1u) << result.err;
}

// The lines a run in this process writes: the variables, then the vector.
std::string libraryRunTrace(const Strings &set, const Strings &vector)
{
    std::string text;
    for (const std::string &assignment : set)
        text += "trace: set " + assignment + "\n";
    text += "trace: library run\n";
    for (const std::string &entry : vector)
        text += "trace: argument " + entry + "\n";
    return crlf(text);
}

// With the trace on, the run in this process shows what it set and the
// vector the library then gets, as a dry run does; the dry run stops there.
TEST(TraceScript, ARunInProcessShowsTheVariablesItSetAndTheVector)
{
    Tree tree = makeScriptTree("trace script packages");
    const Strings args = {"--default-packages=sundries", "-e", "1+1"};
    RunResult untraced = runScript(tree, args);
    EXPECT_EQ(untraced.err, "");
    clearLog(tree);
    RunResult real = runScript(tree, args, {{"ZYL_TRACE", "1"}});
    EXPECT_EQ(real.status, 0u) << real.err;
    // The trace goes to standard error alone.
    EXPECT_EQ(real.out, untraced.out);
    Strings vector = frontEndVector(tree);
    ASSERT_GE(vector.size(), 2u) << real.err;
    EXPECT_EQ(vector.back(), "1+1");
    EXPECT_EQ(real.err, libraryRunTrace({"ZYL_DEFAULT_PACKAGES=sundries"}, vector));
    Strings calls = callNames(libraryCalls(tree));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Zylf_mainloop"), calls.end());

    clearLog(tree);
    RunResult dry = runScript(tree, args, {{"ZYL_TRACE", "dry"}});
    EXPECT_EQ(dry.status, 0u) << dry.err;
    EXPECT_EQ(dry.out, "");
    EXPECT_EQ(dry.err, real.err);
    // Of the library, only the version is asked, which foretells a mismatch.
    for (const std::string &name : callNames(libraryCalls(tree)))
        EXPECT_TRUE(name == "Zyl_is_redirection_tty" || name == "getDLLVersion") << name;

    // A value from the environment, and a removal, are shown alike.
    clearLog(tree);
    dry = runScript(tree, {"-e", "1"},
                    {{"ZYL_TRACE", "dry"}, {"ZYL_SCRIPT_DEFAULT_PACKAGES", "a,b"}});
    EXPECT_EQ(traced(dry.err, "set"), Strings{"ZYL_DEFAULT_PACKAGES=a,b"}) << dry.err;
    dry = runScript(tree, {"--default-packages=", "-e", "1"},
                    {{"ZYL_TRACE", "dry"}, {"ZYL_DEFAULT_PACKAGES", "old"}});
    EXPECT_EQ(traced(dry.err, "unset"), Strings{"ZYL_DEFAULT_PACKAGES"}) << dry.err;
    EXPECT_TRUE(traced(dry.err, "set").empty()) << dry.err;

    // Nothing set, nothing shown but the vector; no trace, nothing at all.
    clearLog(tree);
    real = runScript(tree, {"-e", "1"}, {{"ZYL_TRACE", "1"}});
    EXPECT_EQ(real.err, libraryRunTrace({}, frontEndVector(tree)));
}

// The variable lines of a run in this process are those its relaunch shows.
TEST(TraceScript, ADryRunShowsTheVariablesAsItsRelaunchDoes)
{
    Tree tree = makeScriptTree("trace script relaunch packages");
    EnvChanges terminal = redirectionTerminal(tree, true, {{"ZYL_TRACE", "dry"}});
    RunResult result = runScript(tree, {"--default-packages=sundries", "s.Zyl"}, terminal);
    EXPECT_EQ(result.status, 0u) << result.err;
    EXPECT_TRUE(programRecords(tree).empty());
    // Once for the relaunch's line, once for the library's run.
    EXPECT_EQ(traced(result.err, "set"),
              (Strings{"ZYL_DEFAULT_PACKAGES=sundries", "ZYL_DEFAULT_PACKAGES=sundries"}))
        << result.err;
    EXPECT_EQ(traced(result.err, "line").size(), 1u) << result.err;
    EXPECT_NE(result.err.find(crlf("trace: library run\n")), std::string::npos) << result.err;
}

// A library of another version ends the run before the vector is handed
// over, traced or not: the dry run says so with the same status.
TEST(TraceScript, AVersionMismatchShowsNoLibraryRun)
{
    Tree tree = makeScriptTree("trace script version");
    for (const char *mode : {"1", "dry"}) {
        clearLog(tree);
        RunResult result = runScript(tree, {"--default-packages=sundries", "-e", "1"},
                                     {{"ZYL_TRACE", mode}, {"ZYL_STANDIN_DLL_VERSION", "4.6.1"}});
        EXPECT_EQ(result.status, 1u) << mode;
        EXPECT_EQ(result.err, crlf("Error: ZYL.DLL version does not match\n")) << mode;
        EXPECT_TRUE(frontEndVector(tree).empty()) << mode;
    }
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
    EnvChanges terminal = redirectionTerminal(tree, true, {{"ZYL_TRACE", "1"}});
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
}

// "dry" in any letter case, with blanks or quotes around it as a set
// command leaves them, starts nothing through any front end; other values
// trace a real run; empty is off.
TEST_F(Trace, EverySpellingOfDryStartsNothing)
{
    const Strings routes[] = {{staged.zylcmd, "REMOVE", "pkg"},
                              {staged.zyl, "CMD", "REMOVE", "pkg"},
                              {staged.launcher, "CMD", "REMOVE", "pkg"},
                              {staged.zylcmd, "BATCH", "s.Zyl"},
                              {staged.zylcmd, "zyltool", "x"}};
    for (const Strings &route : routes) {
        const Strings args(route.begin() + 1, route.end());
        for (const char *mode : {"dry", "DRY", "Dry", "dRY", "dry ", "\"dry\""}) {
            std::string label = route[0] + " " + args[0] + " [" + mode + "]";
            RunResult result = runTraced(route[0], args, mode);
            EXPECT_EQ(result.status, 0u) << label << "\n" << result.err;
            EXPECT_EQ(traced(result.err, "line").size(), 1u) << label << "\n" << result.err;
            EXPECT_TRUE(records(staged.tree).empty()) << label;
        }
        EXPECT_FALSE(fileExists(staged.tree.root + "\\s.Zylout"));
        for (const char *mode : {"1", "0", "dryrun"}) {
            std::string label = route[0] + " " + args[0] + " [" + mode + "]";
            RunResult result = runTraced(route[0], args, mode);
            EXPECT_EQ(result.status, 0u) << label << "\n" << result.err;
            EXPECT_FALSE(traced(result.err, "line").empty()) << label;
            EXPECT_FALSE(records(staged.tree).empty()) << label;
        }
        RunResult result = runTraced(route[0], args, "");
        EXPECT_EQ(result.err, "") << route[0];
        EXPECT_FALSE(records(staged.tree).empty()) << route[0];
        DeleteFileW(widen(staged.tree.root + "\\s.Zylout").c_str());
    }
}

// C1 controls and the bidirectional formatting characters would make a
// trace line show as other text: each is escaped, in the line and in the
// file, and the argument still arrives as it was.
TEST_F(Trace, ControlsAndDirectionMarksAreEscaped)
{
    const std::string arg = "a\xc2\x85" "b\xc2\x9b" "31m\xe2\x80\xae" "gpj.exe\xe2\x81\xa6"
                            "c\xe2\x80\x8f" "d\xd8\x9c" "e\xe2\x80\xa8" "f";
    const std::string escaped = "a\\u{0085}b\\u{009B}31m\\u{202E}gpj.exe\\u{2066}c\\u{200F}"
                                "d\\u{061C}e\\u{2028}f";
    const std::string tool = "zyl\xe2\x80\xae" "loot";
    placeProgram(staged.tree, "tools\\" + tool + ".exe", "zylrecorder");
    for (const std::string &program : {staged.zylcmd, staged.zyl}) {
        Strings args = {tool, arg};
        if (program == staged.zyl)
            args.insert(args.begin(), "CMD");
        RunResult result = runTraced(program, args);
        EXPECT_EQ(result.status, 0u) << program << "\n" << result.err;
        Strings line = traced(result.err, "line");
        ASSERT_EQ(line.size(), 1u) << result.err;
        EXPECT_EQ(line[0], "zyl\\u{202E}loot \"" + escaped + "\"");
        Strings file = traced(result.err, "file");
        ASSERT_EQ(file.size(), 1u) << result.err;
        EXPECT_NE(file[0].find("\\tools\\zyl\\u{202E}loot.exe"), std::string::npos) << file[0];
        // Nothing of them is left raw anywhere in the trace.
        for (const char *raw : {"\xc2\x85", "\xc2\x9b", "\xe2\x80\xae", "\xe2\x81\xa6",
                                "\xe2\x80\x8f", "\xd8\x9c", "\xe2\x80\xa8"})
            EXPECT_EQ(result.err.find(raw), std::string::npos) << program;
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(argvOf(seen[0]).back(), arg);
    }
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Characters that show as nothing or as a blank, one of each kind: each is
// escaped wherever it stands, in the program word (and so the file), an
// argument and a variable the site file sets, and reaches the child as it
// was.
TEST_F(Trace, WhatShowsAsNothingIsEscapedWhereverItStands)
{
    const struct {
        const char *character; // UTF-8
        const char *escape;
    } rows[] = {
        {"\xc2\xad", "\\u{00AD}"},          // soft hyphen
        {"\xe1\xa0\x8e", "\\u{180E}"},      // Mongolian vowel separator
        {"\xe2\x80\x8b", "\\u{200B}"},      // zero-width space
        {"\xe2\x80\x8d", "\\u{200D}"},      // zero-width joiner
        {"\xe2\x81\xa0", "\\u{2060}"},      // word joiner
        {"\xe2\x81\xa4", "\\u{2064}"},      // invisible plus
        {"\xef\xbb\xbf", "\\u{FEFF}"},      // zero-width no-break space
        {"\xef\xbf\xb9", "\\u{FFF9}"},      // interlinear annotation anchor
        {"\xf3\xa0\x80\x81", "\\u{E0001}"}, // language tag
        {"\xf3\xa0\x81\xa1", "\\u{E0061}"}, // tag letter a
        {"\xc2\xa0", "\\u{00A0}"},          // no-break space
        {"\xe2\x80\x80", "\\u{2000}"},      // en quad
        {"\xe2\x80\x8a", "\\u{200A}"},      // hair space
        {"\xe2\x80\xaf", "\\u{202F}"},      // narrow no-break space
        {"\xe2\x81\x9f", "\\u{205F}"},      // medium mathematical space
        {"\xe3\x80\x80", "\\u{3000}"},      // ideographic space
        {"\xe1\x85\x9f", "\\u{115F}"},      // Hangul choseong filler
        {"\xe1\x85\xa0", "\\u{1160}"},      // Hangul jungseong filler
        {"\xe3\x85\xa4", "\\u{3164}"},      // Hangul filler
        {"\xef\xbe\xa0", "\\u{FFA0}"},      // half-width Hangul filler
    };
    for (const auto &row : rows) {
        const std::string c = row.character;
        const std::string tool = "zyl" + c + "tool";
        const std::string arg = "a" + c + "b";
        placeProgram(staged.tree, "tools\\" + tool + ".exe", "zylrecorder");
        writeSiteFile(staged, "ZYL_SHOWN=x" + c + "y\n");
        for (const std::string &program : {staged.zylcmd, staged.zyl}) {
            Strings args = {tool, arg};
            if (program == staged.zyl)
                args.insert(args.begin(), "CMD");
            std::string label = std::string(row.escape) + " " + program;
            RunResult result = runTraced(program, args);
            EXPECT_EQ(result.status, 0u) << label << "\n" << result.err;
            EXPECT_EQ(result.out, "") << label;
            std::vector<nlohmann::json> seen = records(staged.tree);
            ASSERT_EQ(seen.size(), 1u) << label << "\n" << result.err;
            EXPECT_EQ(argvOf(seen[0]).back(), arg) << label;
            EXPECT_EQ(envOf(seen[0], "ZYL_SHOWN"), "x" + c + "y") << label;
            std::string line = seen[0].at("commandLine").get<std::string>();
            EXPECT_NE(line.find(arg), std::string::npos) << label;
            EXPECT_EQ(traced(result.err, "line"), Strings{replaced(line, c, row.escape)}) << label;
            Strings file = traced(result.err, "file");
            ASSERT_EQ(file.size(), 1u) << label;
            EXPECT_NE(file[0].find(std::string("\\tools\\zyl") + row.escape + "tool.exe"),
                      std::string::npos)
                << label << " " << file[0];
            Strings set = traced(result.err, "set");
            EXPECT_NE(std::find(set.begin(), set.end(), std::string("ZYL_SHOWN=x") + row.escape + "y"),
                      set.end())
                << label << "\n" << result.err;
            EXPECT_EQ(result.err.find(c), std::string::npos) << label << "\n" << result.err;
        }
    }
}

// PATH is set in the wide form, so that its entries reach the child
// exactly: the trace shows it so, a lone surrogate as itself rather than as
// the replacement character its narrow form holds.
TEST_F(Trace, APathEntryHoldingALoneSurrogateShowsAsItIs)
{
    const std::string rest = *staged.env.at("PATH");
    const std::string path = escaped(staged.tree.root) + "\\p\\uD800;" + escaped(rest);
    for (const std::string &prefix : {quoteArgument(staged.zylcmd), quoteArgument(staged.zyl) + " CMD"}) {
        clearLog(staged.tree);
        RunResult result = runEscaped(staged.tree, escaped(prefix) + " zyltool",
                                      {"PATH=" + path, "ZYL_TRACE=1"}, staged.env);
        EXPECT_EQ(result.status, 0u) << prefix << "\n" << result.err;
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u) << prefix << "\n" << result.err;
        const std::string front = staged.home + "\\bin/x64;";
        EXPECT_EQ(seen[0].at("loneSurrogates").value("PATH", ""),
                  front + staged.tree.root + "\\p\\uD800;" + rest);
        Strings set = traced(result.err, "set");
        EXPECT_NE(std::find(set.begin(), set.end(),
                            "PATH=" + front + staged.tree.root + "\\p\\u{D800};" + rest),
                  set.end())
            << prefix << "\n" << result.err;
        EXPECT_EQ(result.err.find("\xef\xbf\xbd"), std::string::npos) << result.err;
    }
}

// A program that runs under the Western code page, as on a system that
// ignores its UTF-8 setting: the trace reads its text as that code page
// holds it (é is one byte, and stays), escapes the no-break space and the
// soft hyphen for what they are, and writes in the code page.
TEST_F(Trace, UnderTheWesternCodePageTheTraceReadsItsCharacters)
{
    // The suite runs these tests in a locale whose code page is 1252.
    ASSERT_EQ(systemCodePage(), 1252u);
    std::string image = readFile(builtProgram("Zylcmd"));
    const std::string setting = ">UTF-8</activeCodePage>";
    size_t at = image.find(setting);
    ASSERT_NE(at, std::string::npos);
    image.replace(at, setting.size(), ">UTF-0</activeCodePage>");
    writeFile(staged.zylcmd, image);
    // The site file in the code page's own bytes.
    writeSiteFile(staged, "ZYL_SHOWN=caf\xE9\xA0\xAD\n");
    RunResult result = runTraced(staged.zylcmd, {"zyltool", "caf\xc3\xa9\xc2\xa0x\xc2\xad"});
    EXPECT_EQ(result.status, 0u) << result.err;
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u) << result.err;
    EXPECT_EQ(argvOf(seen[0]).back(), "caf\xc3\xa9\xc2\xa0x\xc2\xad");
    EXPECT_EQ(envOf(seen[0], "ZYL_SHOWN"), "caf\xc3\xa9\xc2\xa0\xc2\xad");
    // What the child got, in UTF-8, as the trace writes it in the code page.
    std::string line = seen[0].at("commandLine").get<std::string>();
    EXPECT_NE(line.find("caf\xc3\xa9\xc2\xa0x\xc2\xad"), std::string::npos) << line;
    line = replaced(replaced(replaced(line, "\xc3\xa9", "\xE9"), "\xc2\xa0", "\\u{00A0}"),
                    "\xc2\xad", "\\u{00AD}");
    EXPECT_EQ(traced(result.err, "line"), Strings{line});
    Strings set = traced(result.err, "set");
    EXPECT_NE(std::find(set.begin(), set.end(), "ZYL_SHOWN=caf\xE9\\u{00A0}\\u{00AD}"), set.end())
        << result.err;

    // The exact PATH: a lone surrogate as itself, a character the code page
    // lacks escaped, what it holds in its own bytes.
    placeProgram(staged.tree, "tools\\zyltool.exe", "zylrecorder");
    const std::string rest = *staged.env.at("PATH");
    clearLog(staged.tree);
    result = runEscaped(staged.tree, escaped(quoteArgument(staged.zylcmd)) + " zyltool",
                        {"PATH=C:\\p\\uD800\\u8868\\u00E9;" + escaped(rest), "ZYL_TRACE=1"},
                        staged.env);
    EXPECT_EQ(result.status, 0u) << result.err;
    EXPECT_EQ(records(staged.tree).size(), 1u);
    set = traced(result.err, "set");
    bool shown = false;
    for (const std::string &assignment : set)
        shown = shown || assignment.find(";C:\\p\\u{D800}\\u{8868}\xE9;") != std::string::npos;
    EXPECT_TRUE(shown) << result.err;
}

TEST(TraceScript, DryInAnyLetterCaseCallsNothingOfTheLibrarysRun)
{
    Tree tree = makeScriptTree("trace dry case");
    for (const char *mode : {"DRY", "Dry", " dry"}) {
        clearLog(tree);
        RunResult result = runScript(tree, {"-e", "1+1"}, {{"ZYL_TRACE", mode}});
        EXPECT_EQ(result.status, 0u) << mode << "\n" << result.err;
        EXPECT_FALSE(traced(result.err, "argument").empty()) << mode << "\n" << result.err;
        for (const std::string &name : callNames(libraryCalls(tree)))
            EXPECT_TRUE(name != "cmdlineoptions" && name != "Zylf_mainloop" && name != "GA_initapp")
                << mode << " " << name;
    }
}

// A relaunch line over the limit is what the real run meets where the
// adapter answers: the dry run says 27 and starts nothing.
TEST(TraceRelaunch, ADryRelaunchOverTheLimitAnswersTooLong)
{
    Tree tree = makeScriptTree("trace relaunch limit");
    EnvChanges terminal = redirectionTerminal(tree, true, {{"ZYL_TRACE", "dry"}});
    std::string arg(32767 - scriptProgram(tree).size() - 20, 'a');
    RunResult result = runScript(tree, {"s.Zyl", arg}, terminal);
    EXPECT_EQ(result.status, 27u);
    EXPECT_NE(result.err.find(crlf("command line too long\n")), std::string::npos);
    EXPECT_EQ(traced(result.err, "road"), Strings{"refused: command line too long"});
    EXPECT_TRUE(programRecords(tree).empty());
    // What the real run does.
    terminal.erase("ZYL_TRACE");
    result = runScript(tree, {"s.Zyl", arg}, terminal);
    EXPECT_EQ(result.status, 27u);
    // A relaunch that fits is still foretold as 0.
    terminal["ZYL_TRACE"] = "dry";
    result = runScript(tree, {"s.Zyl", "a"}, terminal);
    EXPECT_EQ(result.status, 0u) << result.err;
}

} // namespace
