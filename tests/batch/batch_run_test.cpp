// Zyl CMD BATCH in a staged tree: the transcript in the output file, the
// child's argv and environment, and the failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "expected_texts.h"

using namespace zyltest;

namespace {

EnvChanges with(const Staged &s, const EnvChanges &extra)
{
    return merged(s.env, extra);
}

TEST(BatchRun, TranscriptArgvAndEnvironment)
{
    Staged s = stageDispatchTree("batch run");
    writeFile(s.tree.root + "\\script.Zyl", "1 + 1\n");
    writeSiteFile(s, "SITE_VAR=${ZYL_HOME}/site\n");
    EnvChanges env = with(s, {{"ZYL_STANDIN_STDOUT", "transcript out\n"},
                              {"ZYL_STANDIN_STDERR", "transcript err\n"},
                              {"ZYL_BATCH_OPTIONS", "--no-save --args=\"a b\""}});
    RunResult r = run(s.tree, s.launcher, {"CMD", "BATCH", "--vanilla", "-q", "script.Zyl"}, env);
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readFile(s.tree.root + "\\script.Zylout"), crlf("transcript out\ntranscript err\n"));

    std::vector<nlohmann::json> recs = records(s.tree);
    ASSERT_EQ(recs.size(), 1u);
    const nlohmann::json &rec = recs[0];
    EXPECT_EQ(rec["commandLine"], "\"" + s.home + "/bin/x64/Zylterm.exe\" -f \"script.Zyl\" "
                                  "--restore --save --no-save --args=\"a b\" --vanilla -q");
    EXPECT_EQ(argvOf(rec), (std::vector<std::string>{s.home + "/bin/x64/Zylterm.exe", "-f",
                                                     "script.Zyl", "--restore", "--save",
                                                     "--no-save", "--args=a b", "--vanilla", "-q"}));
    EXPECT_EQ(rec["stdout"], "file");
    EXPECT_EQ(rec["stderr"], "file");

    EXPECT_EQ(envOf(rec, "ZYL_HOME"), slashed(s.home));
    EXPECT_EQ(envOf(rec, "SITE_VAR"), slashed(s.home) + "/site");
    EXPECT_EQ(envOf(rec, "ZYL_BATCH"), "1234");
    EXPECT_EQ(envOf(rec, "PATH"), *s.env.at("PATH")) << "the commands' PATH is not prepared";
    for (const char *name : {"ZYL_VERSION", "ZYL_CMD", "ZYL_ARCH", "BINDIR"})
        EXPECT_EQ(envOf(rec, name), std::nullopt) << name;
}

TEST(BatchRun, NoTimingNamedOutputAndVariablesFromBefore)
{
    Staged s = stageDispatchTree("batch no timing");
    EnvChanges env = with(s, {{"BINDIR", "pre"}, {"ZYL_VERSION", "old"}, {"ZYL_STANDIN_STDOUT", "x\n"}});
    RunResult r = run(s.tree, s.zylcmd, {"BATCH", "--no-timing", "in.Zyl", "out.log", "third"}, env);
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(readFile(s.tree.root + "\\out.log"), crlf("x\n"));
    EXPECT_FALSE(fileExists(s.tree.root + "\\in.Zylout"));
    std::vector<nlohmann::json> recs = records(s.tree);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(argvOf(recs[0]), (std::vector<std::string>{s.home + "/bin/x64/Zylterm.exe", "-f",
                                                         "in.Zyl", "--restore", "--save"}));
    EXPECT_EQ(envOf(recs[0], "ZYL_BATCH"), std::nullopt);
    EXPECT_EQ(envOf(recs[0], "BINDIR"), "pre");
    EXPECT_EQ(envOf(recs[0], "ZYL_VERSION"), "old");

    // The input file's name decides the made one; `--` lets a leading dash in.
    const std::pair<std::vector<std::string>, std::string> made[] = {
        {{"BATCH", "in.txt"}, "in.txt.Zylout"},
        {{"BATCH", "plain"}, "plain.Zylout"},
        {{"BATCH", "--", "-odd.Zyl"}, "-odd.Zylout"},
    };
    for (const auto &c : made) {
        r = run(s.tree, s.zylcmd, c.first, env);
        EXPECT_EQ(r.status, 0u);
        EXPECT_EQ(readFile(s.tree.root + "\\" + c.second), crlf("x\n")) << c.second;
    }
}

std::string help(const std::string &name)
{
    return crlf(expectedBatchHelp(name));
}

TEST(BatchRun, TextsAndRefusalsStartNothing)
{
    Staged s = stageDispatchTree("batch texts");
    struct Case {
        std::string program;
        std::vector<std::string> args;
        DWORD status;
        std::string err;
    };
    std::string version = " BATCH (Zyl) version 4.6.0 Under development (unstable) (2026-02-14 r89420)\n";
    const Case cases[] = {
        {s.zyl, {"CMD", "BATCH", "-h", "in.Zyl"}, 0, help("Zyl CMD")},
        {s.zylcmd, {"BATCH", "--vanilla", "--help"}, 0, help("Zylcmd")},
        {s.zyl, {"CMD", "BATCH", "--version"}, 0, crlf("Zyl CMD" + version)},
        {s.zylcmd, {"BATCH", "-v", "in.Zyl"}, 0, crlf("Zylcmd" + version)},
        {s.zyl, {"CMD", "BATCH"}, 1, crlf("no input file\n")},
        {s.zyl, {"CMD", "BATCH", "--vanilla"}, 1, crlf("no input file\n")},
        {s.zyl, {"CMD", "BATCH", "--"}, 1, crlf("no input file\n")},
    };
    for (const Case &c : cases) {
        RunResult r = run(s.tree, c.program, c.args, s.env);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err) << c.args.back();
    }
    EXPECT_FALSE(fileExists(s.tree.root + "\\in.Zylout"));

    // The command line budget of 9999, exactly.
    std::string base = "\"" + s.home + "/bin/x64/Zylterm.exe\" -f \"in.Zyl\" --restore --save";
    std::string fits(9999 - base.size() - 1, 'o');
    RunResult r = run(s.tree, s.zyl, {"CMD", "BATCH", "in.Zyl"}, with(s, {{"ZYL_BATCH_OPTIONS", fits}}));
    EXPECT_EQ(r.status, 0u) << r.err;
    ASSERT_EQ(records(s.tree).size(), 1u);
    EXPECT_EQ(records(s.tree)[0]["commandLine"].get<std::string>().size(), 9999u);
    r = run(s.tree, s.zyl, {"CMD", "BATCH", "in.Zyl"}, with(s, {{"ZYL_BATCH_OPTIONS", fits + "o"}}));
    EXPECT_EQ(r.status, 27u);
    EXPECT_EQ(r.err, crlf("command line too long\n"));
    r = run(s.tree, s.zyl, {"CMD", "BATCH", "in.Zyl"},
            with(s, {{"ZYL_BATCH_OPTIONS", std::string(9999, 'o')}}));
    EXPECT_EQ(r.status, 27u);
    EXPECT_EQ(r.err, crlf("command line too long\n"));
    EXPECT_EQ(records(s.tree).size(), 1u);
}

TEST(BatchRun, AnOutputFileThatCannotBeCreated)
{
    Staged s = stageDispatchTree("batch output");
    makeDirectories(s.tree.root + "\\folder.Zylout");
    RunResult r = run(s.tree, s.zyl, {"CMD", "BATCH", "folder.Zyl"}, s.env);
    EXPECT_EQ(r.status, 2u);
    EXPECT_EQ(r.err, crlf("unable to open output file\n"));

    std::string held = s.tree.root + "\\held.Zylout";
    writeFile(held, "kept");
    HANDLE holder = CreateFileW(widen(held).c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    r = run(s.tree, s.zyl, {"CMD", "BATCH", "held.Zyl"}, s.env);
    CloseHandle(holder);
    EXPECT_EQ(r.status, 2u);
    EXPECT_EQ(r.err, crlf("unable to open output file\n"));
    EXPECT_EQ(readFile(held), "kept");
    EXPECT_TRUE(records(s.tree).empty()) << "no child";
}

TEST(BatchRun, RefusesAnOutputFileThatIsTheInputUnderAnySpelling)
{
    Staged s = stageDispatchTree("batch same file");
    // A long name with 2-, 3- and 4-byte characters, so that its short form
    // differs from it.
    const std::string name = "my script \xC3\xBC\xE4\xB8\xAD\xF0\x9F\x98\x80.Zyl";
    const std::string script = s.tree.root + "\\" + name;
    const std::string content = "x <- 1\r\nprint(x)\r\n";
    writeFile(script, content);
    const std::string link = s.tree.root + "\\linked.Zyl";
    ASSERT_TRUE(CreateHardLinkW(widen(link).c_str(), widen(script).c_str(), NULL));
    std::string upper = name;
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    ASSERT_NE(shortPath(script), script);

    struct Case {
        std::string input, output;
    };
    const Case cases[] = {
        {name, name},
        {name, upper},
        {name, ".\\" + name},
        {name, "./" + name},
        {name, name + "."},
        {name, script},
        {name, shortPath(script)},
        {name, "linked.Zyl"},
        {"linked.Zyl", name},
        {shortPath(script), ".\\linked.Zyl"},
        {"bin\\..\\" + upper, script},
    };
    const std::string refusal = crlf("output file is the input file\n");
    for (const Case &c : cases) {
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"CMD", "BATCH", c.input, c.output},
              std::vector<std::string>{"CMD", "BATCH", "--vanilla", "--", c.input, c.output}}) {
            RunResult r = run(s.tree, s.zyl, args, s.env);
            EXPECT_EQ(r.status, 2u) << c.input << " / " << c.output;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, refusal) << c.input << " / " << c.output;
        }
        RunResult r = run(s.tree, s.zylcmd, {"BATCH", c.input, c.output}, s.env);
        EXPECT_EQ(r.status, 2u) << c.output;
        EXPECT_EQ(r.err, refusal) << c.output;
        r = run(s.tree, s.launcher, {"CMD", "BATCH", "--no-timing", c.input, c.output}, s.env);
        EXPECT_EQ(r.status, 2u) << c.output;
        EXPECT_EQ(r.err, refusal) << c.output;
        EXPECT_EQ(readFile(script), content) << c.output;
    }
    EXPECT_TRUE(records(s.tree).empty()) << "no child";

    // A script that does not exist is not made by the output either.
    RunResult r = run(s.tree, s.zyl, {"CMD", "BATCH", "new.Zyl", "NEW.zyl"}, s.env);
    EXPECT_EQ(r.status, 2u);
    EXPECT_EQ(r.err, refusal);
    EXPECT_FALSE(fileExists(s.tree.root + "\\new.Zyl"));
    EXPECT_TRUE(records(s.tree).empty());

    // A copy is another file: it is overwritten with the transcript.
    writeFile(s.tree.root + "\\copy.Zyl", content);
    r = run(s.tree, s.zyl, {"CMD", "BATCH", name, "copy.Zyl"},
            with(s, {{"ZYL_STANDIN_STDOUT", "ran\n"}}));
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(readFile(s.tree.root + "\\copy.Zyl"), crlf("ran\n"));
    EXPECT_EQ(readFile(script), content);
    EXPECT_EQ(records(s.tree).size(), 1u);
}

TEST(BatchRun, TheInputReachesTheChildAsOneWordWhateverItHolds)
{
    Staged s = stageDispatchTree("batch input quoting");
    makeDirectories(s.tree.root + "\\sub");
    const char *inputs[] = {
        "sub\\",           "sub\\\\",         "a\" -e \"evil()",  "a\" --args \"",
        "x\\\" -e \"y",    "\"",               "sub\\ \\\"",      "%PATH%",
        "in.Zyl",
    };
    for (const char *input : inputs) {
        clearLog(s.tree);
        RunResult r = run(s.tree, s.zyl, {"CMD", "BATCH", "--vanilla", input, "out.log"}, s.env);
        EXPECT_EQ(r.status, 0u) << input << ": " << r.err;
        std::vector<nlohmann::json> recs = records(s.tree);
        ASSERT_EQ(recs.size(), 1u) << input;
        EXPECT_EQ(argvOf(recs[0]), (std::vector<std::string>{s.home + "/bin/x64/Zylterm.exe", "-f",
                                                             input, "--restore", "--save",
                                                             "--vanilla"}))
            << input;
        EXPECT_EQ(recs[0]["commandLine"], "\"" + s.home + "/bin/x64/Zylterm.exe\" -f "
                                              + quoteArgument(input) + " --restore --save --vanilla")
            << input;
    }
    // An ordinary name keeps its plain quotes; a made output name follows the
    // input as given.
    EXPECT_EQ(quoteArgument("in.Zyl"), "\"in.Zyl\"");
    clearLog(s.tree);
    RunResult r = run(s.tree, s.zylcmd, {"BATCH", "sub\\"}, with(s, {{"ZYL_STANDIN_STDOUT", "t\n"}}));
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(readFile(s.tree.root + "\\sub\\.Zylout"), crlf("t\n"));
    ASSERT_EQ(records(s.tree).size(), 1u);
    EXPECT_EQ(argvOf(records(s.tree)[0])[2], "sub\\");
}

TEST(BatchRun, TheOutputMayBeADevice)
{
    Staged s = stageDispatchTree("batch device");
    writeFile(s.tree.root + "\\in.Zyl", "1\n");
    for (const char *device : {"NUL", "nul"}) {
        RunResult r = run(s.tree, s.zyl, {"CMD", "BATCH", "in.Zyl", device},
                          with(s, {{"ZYL_STANDIN_STDOUT", "gone\n"}}));
        EXPECT_EQ(r.status, 0u) << device << ": " << r.err;
        EXPECT_EQ(r.err, "");
    }
    EXPECT_EQ(records(s.tree).size(), 2u);
    EXPECT_EQ(readFile(s.tree.root + "\\in.Zyl"), "1\n");
}

TEST(BatchRun, AFrontEndThatCannotStartLeavesAnEarlierTranscriptAsItWas)
{
    Staged s = stageDispatchTree("unstartable front end");
    const std::string frontEnd = s.tree.root + "\\bin\\x64\\Zylterm.exe";
    const std::string kept = "old transcript\r\nkept whole\r\n";
    // Missing, then a file that is no program.
    for (bool missing : {true, false}) {
        DeleteFileW(widen(frontEnd).c_str());
        if (!missing)
            writeFile(frontEnd, "not a program\n");
        const std::string label = missing ? "missing" : "not a program";
        writeFile(s.tree.root + "\\in.Zylout", kept);
        DeleteFileW(widen(s.tree.root + "\\new.Zylout").c_str());
        const std::pair<std::string, std::vector<std::string>> runs[] = {
            {s.zyl, {"CMD", "BATCH", "in.Zyl"}},
            {s.zylcmd, {"BATCH", "--vanilla", "in.Zyl", "in.Zylout"}},
            {s.launcher, {"CMD", "BATCH", "in.Zyl"}},
        };
        for (const auto &c : runs) {
            RunResult r = run(s.tree, c.first, c.second, s.env);
            EXPECT_EQ(r.status, 3u) << label;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, crlf("unable to run Zylterm.exe\n")) << label;
            EXPECT_EQ(readFile(s.tree.root + "\\in.Zylout"), kept) << label;
        }
        // A file that was not there is still made, and stays behind empty.
        RunResult r = run(s.tree, s.zylcmd, {"BATCH", "in.Zyl", "new.Zylout"}, s.env);
        EXPECT_EQ(r.status, 3u) << label;
        EXPECT_EQ(r.err, crlf("unable to run Zylterm.exe\n")) << label;
        EXPECT_TRUE(fileExists(s.tree.root + "\\new.Zylout")) << label;
        EXPECT_EQ(readFile(s.tree.root + "\\new.Zylout"), "") << label;
    }
    EXPECT_TRUE(records(s.tree).empty());
}

TEST(BatchRun, AChildThatStartsGetsAnEmptiedOutputFile)
{
    Staged s = stageDispatchTree("emptied transcript");
    // A longer earlier transcript: nothing of it may follow the new one.
    writeFile(s.tree.root + "\\in.Zylout", std::string(5000, 'o') + "\r\nend of the old\r\n");
    RunResult r = run(s.tree, s.zylcmd, {"BATCH", "in.Zyl"},
                      with(s, {{"ZYL_STANDIN_STDOUT", "new\n"}}));
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(readFile(s.tree.root + "\\in.Zylout"), crlf("new\n"));
}

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A dry run tells the output file's outcome as the real run would meet it,
// and creates, empties or starts nothing.
TEST(BatchRun, ADryRunAnswersForTheOutputFileAsTheRunWould)
{
    Staged s = stageDispatchTree("dry output file");
    makeDirectories(s.tree.root + "\\outdir");
    writeFile(s.tree.root + "\\old.log", "earlier");
    writeFile(s.tree.root + "\\held.log", "held");
    HANDLE holder = CreateFileW(widen(s.tree.root + "\\held.log").c_str(), GENERIC_READ, 0, NULL,
                                OPEN_EXISTING, 0, NULL);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const std::pair<std::string, DWORD> cases[] = {
        {"outdir", 2},
        {"outdir\\", 2},
        {"missing\\o.log", 2},
        {"held.log", 2},
        {"old.log", 0},
        {"fresh.log", 0},
        {"NUL", 0},
    };
    const std::string refusal = crlf("unable to open output file\n");
    for (const auto &c : cases) {
        for (const std::string &program : {s.zyl, s.zylcmd}) {
            std::vector<std::string> args = {"BATCH", "in.Zyl", c.first};
            if (program == s.zyl)
                args.insert(args.begin(), "CMD");
            RunResult dry = run(s.tree, program, args, with(s, {{"ZYL_TRACE", "dry"}}));
            EXPECT_EQ(dry.status, c.second) << c.first;
            EXPECT_EQ(dry.out, "");
            EXPECT_EQ(endsWith(dry.err, refusal), c.second == 2) << c.first << "\n" << dry.err;
            if (c.second == 2) {
                RunResult real = run(s.tree, program, args, s.env);
                EXPECT_EQ(real.status, 2u) << c.first;
                EXPECT_EQ(real.err, refusal) << c.first;
            }
        }
    }
    CloseHandle(holder);
    EXPECT_EQ(readFile(s.tree.root + "\\old.log"), "earlier");
    EXPECT_EQ(readFile(s.tree.root + "\\held.log"), "held");
    EXPECT_FALSE(fileExists(s.tree.root + "\\fresh.log"));
    EXPECT_FALSE(fileExists(s.tree.root + "\\missing"));
    EXPECT_TRUE(records(s.tree).empty()) << "no child";
}

} // namespace
