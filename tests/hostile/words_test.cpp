// Command words whose text would change meaning on the way: a program name
// holding a double quote, a device in the place of a file, a script word for
// sh or perl that the processor or the runtime would split. Through Zylcmd,
// Zyl CMD and the launcher's chain.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

// A path as a refusal shows it: printable ASCII as it is, every other
// UTF-16 unit as \uXXXX.
std::string shownInRefusal(const std::string &text)
{
    std::string shown;
    for (wchar_t unit : widen(text)) {
        char piece[8];
        if (unit >= 0x20 && unit < 0x7F)
            snprintf(piece, sizeof piece, "%c", (char)unit);
        else
            snprintf(piece, sizeof piece, "\\u%04X", (unsigned)unit & 0xFFFF);
        shown += piece;
    }
    return shown;
}

class Words : public ::testing::Test {
public:
    void SetUp() override
    {
        staged = stageDispatchTree("words");
        work = staged.tree.root + "\\work";
        makeDirectories(work);
    }

    // The routes that take a command word: Zylcmd, Zyl CMD and the
    // launcher's chain.
    std::vector<std::pair<std::string, Strings>> routes() const
    {
        return {{staged.zylcmd, {}}, {staged.zyl, {"CMD"}}, {staged.launcher, {"CMD"}}};
    }

    RunResult runIn(const std::pair<std::string, Strings> &route, const Strings &words,
                    const EnvChanges &env = {})
    {
        clearLog(staged.tree);
        return run(staged.tree, route.first, concat(route.second, words), merged(staged.env, env),
                   work);
    }

    Strings onlyRecordArguments() { return zyltest::onlyRecordArguments(staged.tree); }

    Staged staged;
    std::string work;
};

// Written as typed, the name would give the program more arguments than the
// user passed; the platform would still find the file its text leads to.
TEST_F(Words, AProgramNameHoldingADoubleQuoteRunsNothing)
{
    placeProgram(staged.tree, "work\\zyltool.exe", "zylrecorder");
    const std::string word = "a\" --evil \"b\\..\\zyltool.exe";
    for (const auto &route : routes()) {
        // The text it leads to is a program that runs.
        RunResult result = runIn(route, {"b\\..\\zyltool.exe", "real"});
        ASSERT_EQ(result.status, 0u) << route.first << "\n" << result.err;
        EXPECT_EQ(onlyRecordArguments(), Strings{"real"}) << route.first;

        result = runIn(route, {word, "real"});
        EXPECT_EQ(result.status, 9009u) << route.first;
        EXPECT_EQ(result.err, crlf("unable to run " + word + "\n")) << route.first;
        EXPECT_EQ(result.out, "") << route.first;
        EXPECT_TRUE(records(staged.tree).empty()) << route.first;
    }
    // The dry run says so, and why.
    RunResult result = runIn(routes()[0], {word, "real"}, {{"ZYL_TRACE", "dry"}});
    EXPECT_EQ(result.status, 9009u);
    EXPECT_EQ(traced(result.err, "road"),
              Strings{"refused: no such program: its name holds a double quote, which no file "
                      "name can hold"});
    EXPECT_TRUE(records(staged.tree).empty());
}

// A device is no program, whatever its extension and folder: the processor
// would be started on it (and Wine's hangs reading aux). Each name is first
// tried dry, which starts nothing, so a fault shows as a failure, not a hang.
TEST_F(Words, ADeviceIsNoProgram)
{
    makeDirectories(work + "\\sub");
    const Strings devices = {"nul.bat", "con",      "aux.cmd", "sub\\com1.txt", "NUL",
                             "Lpt1.bat", "prn.exe", "conout$.cmd", work + "\\nul.cmd"};
    for (const auto &route : routes())
        for (const std::string &device : devices) {
            std::string label = route.first + " " + device;
            RunResult dry = runIn(route, {device, "x"}, {{"ZYL_TRACE", "dry"}});
            // The launcher's dry run stops at its own line.
            if (route.first == staged.launcher) {
                ASSERT_EQ(dry.status, 0u) << label << "\n" << dry.err;
            } else {
                ASSERT_EQ(dry.status, 9009u) << label << "\n" << dry.err;
                EXPECT_EQ(traced(dry.err, "road"),
                          Strings{"refused: no such program: it names a device"})
                    << label;
                EXPECT_EQ(traced(dry.err, "file"), Strings{"(none)"}) << label;
            }
            ASSERT_TRUE(records(staged.tree).empty()) << label;

            RunResult result = runIn(route, {device, "x"});
            EXPECT_EQ(result.status, 9009u) << label;
            EXPECT_EQ(result.err, crlf("unable to run " + device + "\n")) << label;
            EXPECT_EQ(result.out, "") << label;
            EXPECT_TRUE(records(staged.tree).empty()) << label;
        }
}

// A file the platform reports as no file on disk is passed over like a
// missing one: here a pipe, with free instances and with none.
TEST_F(Words, APipeIsNoProgram)
{
    const std::string name =
        "\\\\.\\pipe\\zyl words " + std::to_string(GetCurrentProcessId()) + ".bat";
    std::vector<HANDLE> instances;
    for (int i = 0; i < 8; i++) {
        HANDLE pipe = CreateNamedPipeW(widen(name).c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                       PIPE_UNLIMITED_INSTANCES, 512, 512, 0, NULL);
        ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
        instances.push_back(pipe);
    }
    for (const auto &route : routes()) {
        RunResult dry = runIn(route, {name, "x"}, {{"ZYL_TRACE", "dry"}});
        if (route.first != staged.launcher) {
            ASSERT_EQ(dry.status, 9009u) << route.first << "\n" << dry.err;
            EXPECT_EQ(traced(dry.err, "road"), Strings{"refused: no such program"});
        }
        RunResult result = runIn(route, {name, "x"});
        EXPECT_EQ(result.status, 9009u) << route.first;
        EXPECT_EQ(result.err, crlf("unable to run " + name + "\n")) << route.first;
    }
    for (HANDLE pipe : instances)
        CloseHandle(pipe);
}

// A script for sh or perl reaches the interpreter as one word, through
// every route, with the interpreters found on `path`.
void expectScriptWordsArriveWhole(Words &test, const std::string &path);

// As the program sh.exe (perl.exe), whose runtime splits at blanks and tabs.
TEST_F(Words, ScriptWordsReachAnInterpreterProgramAsOneWord)
{
    expectScriptWordsArriveWhole(*this, staged.env.at("PATH").value());
}

// As a batch script sh.bat (perl.bat) on PATH, which the processor runs and
// which splits its arguments at blanks, ',', ';' and '=' too.
TEST_F(Words, ScriptWordsReachAnInterpreterScriptAsOneWord)
{
    const std::string batch = staged.tree.root + "\\batch";
    makeDirectories(batch);
    for (const char *name : {"sh.bat", "perl.bat"})
        writeFile(batch + "\\" + name, "@\"" + staged.tools + "\\zyltool.exe\" %*\r\n");
    expectScriptWordsArriveWhole(*this, batch + ";" + staged.env.at("PATH").value());
}

void expectScriptWordsArriveWhole(Words &test, const std::string &path)
{
    const Strings scripts = {"plain.sh", "a,b.sh", "a;b.sh", "a=b.pl", "a&b.sh",
                             "a b.sh",   "(a).pl", "a^b.sh", "a|b.pl", "!x!.sh"};
    for (const auto &route : test.routes())
        for (const std::string &script : scripts) {
            std::string label = route.first + " " + script;
            RunResult result = test.runIn(route, {script, "a b"}, {{"PATH", path}});
            EXPECT_EQ(result.status, 0u) << label << "\n" << result.err;
            EXPECT_EQ(result.err, "") << label;
            EXPECT_EQ(test.onlyRecordArguments(), (Strings{script, "a b"})) << label;
        }
}

// What the processor would still change is refused, and the message names
// what was found; the program sh.exe takes it as it is.
TEST_F(Words, ARefusedScriptWordIsNamedForWhatItHolds)
{
    const std::string batch = staged.tree.root + "\\batch";
    makeDirectories(batch);
    writeFile(batch + "\\sh.bat", "@\"" + staged.tools + "\\zyltool.exe\" %*\r\n");
    for (const auto &route : routes()) {
        RunResult result =
            runIn(route, {"100%.sh", "x"}, {{"PATH", batch + ";" + staged.env.at("PATH").value()}});
        EXPECT_EQ(result.status, 1u) << route.first;
        // Numbered as the program the route reaches was given it.
        const std::string number = std::to_string(route.second.size() + 1);
        EXPECT_EQ(result.err, crlf("command not run: argument " + number +
                                   " (100%.sh): it holds '%', which the command processor "
                                   "expands; pass it to a program rather than to a script, or "
                                   "write it into a file the script reads\n"))
            << route.first;
        EXPECT_TRUE(records(staged.tree).empty()) << route.first;

        result = runIn(route, {"100%.sh", "x"});
        EXPECT_EQ(result.status, 0u) << route.first << "\n" << result.err;
        EXPECT_EQ(onlyRecordArguments(), (Strings{"100%.sh", "x"})) << route.first;
    }
}

// A '%' in the script's own path is named there, with its full path; in an
// argument it is named by the argument's number.
TEST_F(Words, ARefusedScriptPathIsNamed)
{
    const std::string folder = work + "\\100%";
    makeDirectories(folder);
    const std::string script = folder + "\\zb.bat";
    writeFile(script, "@\"" + staged.tools + "\\zyltool.exe\" %*\r\n");
    for (const auto &route : routes()) {
        RunResult result = runIn(route, {script, "x"});
        EXPECT_EQ(result.status, 1u) << route.first;
        EXPECT_EQ(result.err, crlf("command not run: the program's path (" +
                                   shownInRefusal(script) +
                                   "): it holds '%', which the command processor expands; move "
                                   "the script to a folder whose path holds no such character\n"))
            << route.first;
        EXPECT_EQ(result.out, "") << route.first;
        EXPECT_TRUE(records(staged.tree).empty()) << route.first;
    }
}

} // namespace
