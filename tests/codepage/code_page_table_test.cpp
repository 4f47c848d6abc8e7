// The same text through every route gives the same result whatever code
// page the front ends run under: each row runs under UTF-8 and under the
// code page that holds its characters, and must give what it gives under
// UTF-8; where 1252 cannot hold a row's arguments they are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page_tree.h"
#include "script_tree.h"

using namespace zyltest;

namespace {

enum Route {
    ZYLCMD = 1 << 0,          // bin\x64\Zylcmd.exe <words>
    ZYL_CMD = 1 << 1,         // bin\x64\Zyl.exe CMD <words>
    LAUNCHER_CMD = 1 << 2,    // bin\Zyl.exe CMD <words>
    ZYL = 1 << 3,             // bin\x64\Zyl.exe <words>: to the interpreter
    LAUNCHER = 1 << 4,        // bin\Zyl.exe <words>: the launcher to the interpreter
    SCRIPT = 1 << 5,          // bin\x64\Zylscript.exe <words>
    SCRIPT_LAUNCHER = 1 << 6, // bin\Zylscript.exe <words>
    RELAUNCH = 1 << 7,        // bin\x64\Zylscript.exe <words> relaunched under the adapter
};
const unsigned COMMANDS = ZYLCMD | ZYL_CMD | LAUNCHER_CMD;
const unsigned INTERPRETER = ZYL | LAUNCHER;
const unsigned SCRIPTS = SCRIPT | SCRIPT_LAUNCHER;

const Route allRoutes[] = {ZYLCMD, ZYL_CMD, LAUNCHER_CMD, ZYL, LAUNCHER,
                           SCRIPT, SCRIPT_LAUNCHER, RELAUNCH};

const char *routeName(Route route)
{
    switch (route) {
    case ZYLCMD: return "Zylcmd";
    case ZYL_CMD: return "Zyl CMD";
    case LAUNCHER_CMD: return "bin\\Zyl.exe CMD";
    case ZYL: return "Zyl";
    case LAUNCHER: return "bin\\Zyl.exe";
    case SCRIPT: return "Zylscript";
    case SCRIPT_LAUNCHER: return "bin\\Zylscript.exe";
    case RELAUNCH: return "Zylscript relaunched";
    }
    return "?";
}

// Which characters a row holds: those of 932 (double-byte, many with an
// ASCII trail byte) or those of 1252.
enum Characters { DOUBLE_BYTE, WESTERN };

struct Row {
    const char *what;
    Characters characters;
    unsigned routes;
    std::string words; // after the route's program (and CMD); {R} is the row's folder
    // Variables for the run ("NAME=value", {R} expanded; "NAME" alone unsets).
    std::vector<std::string> variables;
    std::string siteFile; // UTF-8, written in the run's code page; "" for none
    // Recorders to place, relative to the row's folder (a batch file that
    // runs the recorder for a name ending in .bat, a folder for one ending
    // in a backslash).
    std::vector<std::string> programs;
    // What the last recorded program got after its name (Zylscript's: the
    // vector it handed the library, after its first element).
    std::vector<std::string> handed;
    std::string module;                // which program recorded, below {R}; "" for any
    std::vector<std::string> expectEnv; // "NAME=value" in its environment
    std::string made;                   // a file the run makes in the row's folder
    // Under 1252, the argument (counted after the command word) that is
    // refused, shown as the refusal shows it (escaped), with the code point
    // refused.
    int refused = 0;
    std::string refusedShown;
    const char *refusedUnit = "";
};

std::string expandRow(std::string text, const std::string &folder)
{
    for (size_t at; (at = text.find("{R}")) != std::string::npos;)
        text.replace(at, 3, folder);
    return text;
}

const std::vector<Row> &rows()
{
    static const std::vector<Row> table = {
        // Trail byte 0x5C: alone, a run of them, at a word's end, before a
        // quote and before a blank inside quotes.
        {"an argument ending in a trail byte 0x5C", DOUBLE_BYTE, COMMANDS,
         "zyltool 表 next", {}, "", {}, {"表", "next"}, "", {}, "", 2, "\\u8868", "8868"},
        {"runs, word ends, quotes", DOUBLE_BYTE, COMMANDS,
         "zyltool 表ソ能十予 a表 \"b 表\" \"予\\\"q\" \"十 x\" タ ポ", {}, "", {},
         {"表ソ能十予", "a表", "b 表", "予\"q", "十 x", "タ", "ポ"}, "", {}, "", 2,
         "\\u8868\\u30BD\\u80FD\\u5341\\u4E88", "8868"},
        {"the interpreter's arguments", DOUBLE_BYTE, INTERPRETER,
         "--file=表 \"x -e evil()\" ソ", {}, "", {}, {"--file=表", "x -e evil()", "ソ"}, "", {}, "",
         0, "", ""},
        {"a command's glued arguments", DOUBLE_BYTE, COMMANDS,
         "build 表 x", {}, "", {}, {"-e", "workshop:::.build_packages()", "ZYL_DEFAULT_PACKAGES=", "LC_COLLATE=C",
          "--no-restore", "--no-echo", "--args", "nextArg表nextArgx"}, "", {}, "", 0, "", ""},
        {"the processor's road: trail bytes ^ and |", DOUBLE_BYTE, COMMANDS,
         "zylbat タ ポ \"a タ|ポ\" 表", {}, "", {"zylbat.bat"}, {"タ", "ポ", "a タ|ポ", "表"}, "",
         {}, "", 0, "", ""},
        {"BATCH input and output names", DOUBLE_BYTE, COMMANDS,
         "BATCH 表.Zyl 予o.txt", {}, "", {}, {"-f", "表.Zyl", "--restore", "--save"}, "", {},
         "予o.txt", 0, "", ""},
        {"BATCH output made from the input's name", DOUBLE_BYTE, ZYLCMD,
         "BATCH d表.Zyl", {}, "", {}, {"-f", "d表.Zyl", "--restore", "--save"}, "", {},
         "d表.Zylout", 0, "", ""},
        {"Zylscript's file and its arguments", DOUBLE_BYTE, SCRIPTS | RELAUNCH,
         "s表.Zyl 表 \"a ソ\"", {}, "", {}, {"--no-echo", "--no-restore", "--file=s表.Zyl", "--args", "表", "a ソ"}, "", {}, "",
         0, "", ""},
        {"Zylscript's -e arguments", DOUBLE_BYTE, SCRIPTS,
         "-e 表 -e \"x ソ\" -e 予", {}, "", {}, {"--no-echo", "--no-restore", "-e", "表", "-e", "x ソ", "-e", "予"}, "", {}, "",
         0, "", ""},
        {"Zylscript's first argument split into options", DOUBLE_BYTE, SCRIPTS,
         "\"--x表 --y予\" s表.Zyl ソ", {}, "", {},
         {"--no-echo", "--no-restore", "--x表", "--y予", "--file=s表.Zyl", "--args", "ソ"}, "", {}, "",
         0, "", ""},
        {"a PATH entry ending in a trail byte 0x5C", DOUBLE_BYTE, ZYLCMD | ZYL_CMD,
         "cptool", {"PATH={R}\\d表;{PATH}"}, "", {"d表\\cptool.exe", "d表cptool.exe"}, {},
         "d表\\cptool.exe", {}, "", 0, "", ""},
        {"a quoted PATH entry ending in a trail byte 0x5C", DOUBLE_BYTE, LAUNCHER_CMD,
         "cptool", {"PATH=\"{R}\\q表\";{PATH}"}, "", {"q表\\cptool.exe", "q表cptool.exe"}, {},
         "q表\\cptool.exe", {}, "", 0, "", ""},
        {"a program word ending in a trail byte 0x5C", DOUBLE_BYTE, ZYLCMD,
         "ソ", {"PATH={R}\\p;{PATH}", "NoDefaultCurrentDirectoryInExePath=1"}, "",
         {"ソ.exe", "p\\ソ.exe"}, {}, "p\\ソ.exe", {}, "", 0, "", ""},
        {"a user directory ending in a trail byte 0x5C", DOUBLE_BYTE, ZYLCMD,
         "zyltool", {"ZYL_USER={R}\\uソ", "HOME"}, "", {"uソ\\"}, {}, "", {"HOME={R}\\uソ"}, "", 0, "", ""},
        // HOME is the user directory then, which is TMPDIR's last choice.
        {"a HOME ending in a trail byte 0x5C and a separator", DOUBLE_BYTE, ZYLCMD,
         "zyltool", {"ZYL_USER", "TMPDIR", "TEMP", "TMP", "HOME={R}\\h表\\"}, "", {"h表\\"}, {}, "",
         {"HOME={R}\\h表\\", "TMPDIR={R}\\h表"}, "", 0, "", ""},
        {"site-file lines", DOUBLE_BYTE, ZYLCMD,
         "zyltool", {}, "SHOWN=表示\nQ=\"表\"\nE=${SHOWN}ソ\nF=十\\x\n予定=v\nR=${予定}x${NONE-能}\n", {}, {}, "",
         {"SHOWN=表示", "Q=表", "E=表示ソ", "F=十x", "予定=v", "R=vx能"}, "", 0, "", ""},
        // 1252's own characters: é, the superscript one, a no-break space,
        // a soft hyphen.
        {"1252's characters in arguments", WESTERN, COMMANDS,
         "zyltool é ¹ \"a\xC2\xA0" "b\" x\xC2\xADy", {}, "", {}, {"é", "¹", "a\xC2\xA0" "b", "x\xC2\xADy"},
         "", {}, "", 0, "", ""},
        {"1252's characters in the interpreter's arguments", WESTERN, INTERPRETER,
         "--file=é \"x ¹\" a\xC2\xA0" "b\\", {}, "", {}, {"--file=é", "x ¹", "a\xC2\xA0" "b\\"}, "", {}, "",
         0, "", ""},
        {"1252's characters in Zylscript", WESTERN, SCRIPTS | RELAUNCH,
         "sé.Zyl ¹", {}, "", {}, {"--no-echo", "--no-restore", "--file=sé.Zyl", "--args", "¹"}, "", {}, "", 0, "", ""},
        {"1252's characters in PATH, HOME and the site file", WESTERN, ZYLCMD,
         "cptool", {"PATH={R}\\dé;{PATH}", "ZYL_USER={R}\\ué", "HOME"}, "LAT=café\xC2\xA0¹\n",
         {"dé\\cptool.exe", "ué\\"}, {}, "dé\\cptool.exe", {"HOME={R}\\ué", "LAT=café\xC2\xA0¹"}, "", 0, "",
         ""},
    };
    return table;
}

class CodePageTable : public ::testing::TestWithParam<CodePageRun> {
protected:
    void SetUp() override
    {
        staged = stageCodePageTree(std::string("cp ") + runName(GetParam()), GetParam());
        // A locale that did not take would test nothing.
        ASSERT_EQ(probedCodePage(staged), localeCodePage(GetParam()));
    }

    std::string prefix(Route route) const
    {
        const std::string &root = staged.tree.root;
        switch (route) {
        case ZYLCMD: return quoteArgument(staged.zylcmd);
        case ZYL_CMD: return quoteArgument(staged.zyl) + " CMD";
        case LAUNCHER_CMD: return quoteArgument(staged.launcher) + " CMD";
        case ZYL: return quoteArgument(staged.zyl);
        case LAUNCHER: return quoteArgument(staged.launcher);
        case SCRIPT:
        case RELAUNCH: return quoteArgument(root + "\\bin\\x64\\Zylscript.exe");
        case SCRIPT_LAUNCHER: return quoteArgument(root + "\\bin\\Zylscript.exe");
        }
        return "";
    }

    EnvChanges variablesOf(const Row &row, Route route, const std::string &folder) const
    {
        EnvChanges env = staged.env;
        if (route == RELAUNCH)
            env = merged(env, redirectionTerminal(staged.tree, true));
        std::string path = *env.at("PATH");
        for (const std::string &v : row.variables) {
            size_t equals = v.find('=');
            if (equals == std::string::npos) {
                env[v] = std::nullopt;
                continue;
            }
            std::string value = expandRow(v.substr(equals + 1), folder);
            size_t at = value.find("{PATH}");
            if (at != std::string::npos)
                value.replace(at, 6, path);
            env[v.substr(0, equals)] = value;
        }
        return env;
    }

    // The arguments the row's run handed on, as the stand-ins recorded them.
    std::vector<std::string> handedOn(Route route, nlohmann::json *last)
    {
        if (route == SCRIPT || route == SCRIPT_LAUNCHER)
            return frontEndVector(staged.tree);
        std::vector<nlohmann::json> seen = programRecords(staged.tree);
        if (seen.empty())
            return {};
        *last = seen.back();
        return argvOf(seen.back());
    }

    void runRow(const Row &row, Route route, const std::string &label)
    {
        CodePageRun run = GetParam();
        std::string folder = staged.tree.root + "\\r" + std::to_string(&row - &rows()[0]) +
                             (route == RELAUNCH ? "r" : "") + std::to_string(route);
        makeDirectories(folder);
        for (const std::string &program : row.programs) {
            if (program.back() == '\\')
                makeDirectories(folder + "\\" + program);
            else if (program.size() > 4 && program.substr(program.size() - 4) == ".bat")
                writeFile(folder + "\\" + program,
                          "@\"" + staged.tools + "\\zyltool.exe\" %*\r\n");
            else
                placeProgram(staged.tree, folder.substr(staged.tree.root.size() + 1) + "\\" + program,
                             "zylrecorder");
        }
        std::string siteFile = staged.tree.root + "\\etc\\Zylcmd_environ";
        if (!row.siteFile.empty())
            writeSiteFile(staged, inCodePage(row.siteFile, run));
        clearLog(staged.tree);
        EnvChanges env = variablesOf(row, route, folder);
        std::string line = prefix(route) + " " + expandRow(row.words, folder);
        bool script = route == SCRIPT || route == SCRIPT_LAUNCHER || route == RELAUNCH;
        RunResult r = runLine(staged.tree, line, env, folder, script ? INPUT_PIPE : INPUT_NUL);
        if (!row.siteFile.empty())
            DeleteFileW(widen(siteFile).c_str());

        if (run == RUN_1252 && row.characters == DOUBLE_BYTE) {
            // Only the rows whose arguments 1252 cannot hold run here.
            int before = route == ZYL_CMD || route == LAUNCHER_CMD ? 1 : 0;
            EXPECT_EQ(r.status, 1u) << label;
            EXPECT_EQ(r.err, crlf("command not run: argument " + std::to_string(before + row.refused) +
                                  " (" + row.refusedShown + ") cannot be read exactly: U+" +
                                  row.refusedUnit +
                                  " has no exact form in code page 1252 and would be replaced\n"))
                << label;
            EXPECT_TRUE(programRecords(staged.tree).empty()) << label;
            return;
        }
        EXPECT_EQ(r.status, 0u) << label;
        EXPECT_EQ(r.err, "") << label;
        nlohmann::json last;
        std::vector<std::string> got = handedOn(route, &last);
        if (!row.handed.empty()) {
            EXPECT_EQ(afterProgram(got), row.handed) << label;
        }
        if (!row.module.empty()) {
            ASSERT_FALSE(last.is_null()) << label;
            EXPECT_EQ(last.at("module").get<std::string>(), folder + "\\" + row.module) << label;
        }
        for (const std::string &v : row.expectEnv) {
            size_t equals = v.find('=');
            ASSERT_FALSE(last.is_null()) << label;
            EXPECT_EQ(envOf(last, v.substr(0, equals)), expandRow(v.substr(equals + 1), folder))
                << label << ": " << v;
        }
        if (!row.made.empty()) {
            EXPECT_TRUE(fileExists(folder + "\\" + row.made)) << label << ": " << row.made;
        }
    }

    Staged staged;
};

// The runs the locale this program was started in allows.
#ifdef ZYL_TEST_JAPANESE_LOCALE
#define runsOfThisProgram() ::testing::Values(RUN_932)
#else
#define runsOfThisProgram() ::testing::Values(RUN_UTF8, RUN_1252)
#endif

TEST_P(CodePageTable, EveryRouteGivesWhatUtf8Gives)
{
    CodePageRun run = GetParam();
    for (const Row &row : rows()) {
        // 932 holds no 1252 row's characters; 1252 refuses the double-byte
        // rows' arguments, which only the argument rows check.
        if (run == RUN_932 && row.characters == WESTERN)
            continue;
        if (run == RUN_1252 && row.characters == DOUBLE_BYTE && row.refused == 0)
            continue;
        for (Route route : allRoutes) {
            if (row.routes & route)
                runRow(row, route, std::string(row.what) + " via " + routeName(route) + " under " +
                                       runName(run));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageTable, runsOfThisProgram(),
                         [](const ::testing::TestParamInfo<CodePageRun> &param) {
                             return std::string(param.param == RUN_UTF8   ? "Utf8"
                                                : param.param == RUN_1252 ? "Cp1252"
                                                                          : "Cp932");
                         });

// An installation in a folder whose name ends in a character with a trail
// byte 0x5C: the launchers and front ends find their folders and programs
// (under 1252 the folder's name cannot be held at all).
class CodePageInstallation : public ::testing::TestWithParam<CodePageRun> {};

TEST_P(CodePageInstallation, AFolderEndingInATrailByteHoldsTheWholeChain)
{
    CodePageRun run = GetParam();
    Staged staged = stageCodePageTree("inst 表", run);
    ASSERT_EQ(probedCodePage(staged), localeCodePage(run));
    const std::string root = staged.tree.root;
    writeFile(root + "\\s.Zyl", "1\n");
    struct Start {
        std::string line;
        InputKind input;
        std::vector<std::string> handed; // after the recorded program's name
        bool command;                    // a utility command: the child gets ZYL_HOME
    };
    const Start starts[] = {
        {quoteArgument(staged.launcher) + " CMD zyltool 表", INPUT_NUL, {"表"}, true},
        {quoteArgument(staged.zylcmd) + " zyltool 表", INPUT_NUL, {"表"}, true},
        {quoteArgument(staged.launcher) + " --file=表", INPUT_NUL, {"--file=表"}, false},
        {quoteArgument(root + "\\bin\\Zylscript.exe") + " s.Zyl 表", INPUT_PIPE,
         {"--no-echo", "--no-restore", "--file=s.Zyl", "--args", "表"}, false},
    };
    for (const Start &start : starts) {
        std::string label = start.line + " under " + runName(run);
        clearLog(staged.tree);
        RunResult r = runLine(staged.tree, start.line, staged.env, "", start.input);
        EXPECT_EQ(r.status, 0u) << label;
        EXPECT_EQ(r.err, "") << label;
        std::vector<std::string> got;
        if (start.input == INPUT_PIPE) {
            got = frontEndVector(staged.tree);
        } else {
            std::vector<nlohmann::json> seen = programRecords(staged.tree);
            ASSERT_EQ(seen.size(), 1u) << label;
            got = argvOf(seen[0]);
            if (start.command) {
                EXPECT_EQ(envOf(seen[0], "ZYL_HOME"), slashed(staged.home)) << label;
            }
        }
        EXPECT_EQ(afterProgram(got), start.handed) << label;
    }
}

#ifdef ZYL_TEST_JAPANESE_LOCALE
#define installationRuns() ::testing::Values(RUN_932)
#else
#define installationRuns() ::testing::Values(RUN_UTF8)
#endif
INSTANTIATE_TEST_SUITE_P(CodePages, CodePageInstallation, installationRuns(),
                         [](const ::testing::TestParamInfo<CodePageRun> &param) {
                             return std::string(param.param == RUN_UTF8 ? "Utf8" : "Cp932");
                         });

} // namespace
