// Every command of the table, the fallback and the line budget, seen from the
// stand-ins of a staged tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_rows.h"
#include "dispatch_tree.h"

using namespace zyltest;

namespace {

std::string argv0Of(const CommandRowCase &row)
{
    std::string program = row.program;
    if (program == "Zylterm.exe" || program == "open.exe")
        return "{H}/bin/x64/" + program;
    return program == "sh.exe" ? "sh" : program;
}

// Arguments that need quoting, each to arrive byte for byte.
const std::vector<std::string> awkward = {"a b", "say \"hi\"", "C:\\dir\\", "", "tab\there",
                                          "a\\\\\"b", "\xC3\xA9t\xC3\xA9"};

TEST(CommandRows, EachReachesItsProgramAsTheTemplateSays)
{
    Staged s = stageDispatchTree("rows");
    size_t expectedRecords = 0;
    for (const CommandRowCase &row : commandRowCases()) {
        for (const std::vector<std::string> &args : {std::vector<std::string>{}, awkward}) {
            std::vector<std::string> words{row.word};
            words.insert(words.end(), args.begin(), args.end());
            RunResult r = run(s.tree, s.zylcmd, words, s.env);
            if (std::string(row.word) == "texify" && args.empty()) {
                EXPECT_EQ(r.status, 1u);
                EXPECT_EQ(r.err, crlf("\nUsage: Zylcmd texify [options] filename\n"));
                continue;
            }
            EXPECT_EQ(r.status, 0u) << row.word << " " << r.err;
            std::vector<nlohmann::json> recs = records(s.tree);
            ASSERT_EQ(recs.size(), ++expectedRecords) << row.word;
            const nlohmann::json &rec = recs.back();
            EXPECT_EQ(rec["program"], row.program) << row.word;

            std::string line = fillHome(row.body, s.home);
            std::vector<std::string> argv{fillHome(argv0Of(row), s.home)};
            for (const std::string &fixed : row.argv)
                argv.push_back(fillHome(fixed, s.home));
            std::string glued;
            for (const std::string &arg : args) {
                line += (row.nextArg ? "nextArg" : " ") + quoteArgument(arg);
                if (row.nextArg)
                    glued += "nextArg" + arg;
                else
                    argv.push_back(arg);
            }
            if (!glued.empty()) {
                if (row.glueToLast)
                    argv.back() += glued;
                else
                    argv.push_back(glued);
            }
            EXPECT_EQ(rec["commandLine"], line) << row.word;
            EXPECT_EQ(argvOf(rec), argv) << row.word;
        }
    }
}

struct FallbackCase {
    std::vector<std::string> args; // to Zyl, after CMD
    const char *program;
    std::string line;
    std::vector<std::string> argv;
};

TEST(CommandRows, OtherWordsRunByName)
{
    Staged s = stageDispatchTree("fallback");
    const FallbackCase cases[] = {
        {{"script.pl", "a"}, "perl.exe", "perl script.pl \"a\"", {"perl", "script.pl", "a"}},
        {{"tool.sh"}, "sh.exe", "sh tool.sh", {"sh", "tool.sh"}},
        {{"zyltool", "-j", "4"}, "zyltool.exe", "zyltool \"-j\" \"4\"", {"zyltool", "-j", "4"}},
        {{"ZYLHOME", "x y"}, "ZYLHOME.exe", "ZYLHOME \"x y\"", {"ZYLHOME", "x y"}},
        // Command words are compared exactly.
        {{"install", "p"}, "install.exe", "install \"p\"", {"install", "p"}},
    };
    size_t count = 0;
    for (const FallbackCase &c : cases) {
        std::vector<std::string> args{"CMD"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = run(s.tree, s.zyl, args, s.env);
        EXPECT_EQ(r.status, 0u) << c.line << r.err;
        std::vector<nlohmann::json> recs = records(s.tree);
        ASSERT_EQ(recs.size(), ++count) << c.line;
        EXPECT_EQ(recs.back()["program"], c.program);
        EXPECT_EQ(recs.back()["commandLine"], c.line);
        EXPECT_EQ(argvOf(recs.back()), c.argv);
    }
    // Zylcmd's first argument is its command word, ZYLHOME included.
    RunResult r = run(s.tree, s.zylcmd, {"ZYLHOME"}, s.env);
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.out, "");
    ASSERT_EQ(records(s.tree).size(), count + 1);
    EXPECT_EQ(records(s.tree).back()["program"], "ZYLHOME.exe");
}

// The length of a row's line before its arguments, in this tree.
size_t prefixOf(const Staged &s, const std::string &word)
{
    for (const CommandRowCase &row : commandRowCases())
        if (row.word == word)
            return fillHome(row.body, s.home).size() + 2; // the outer quotes
    return 0;
}

TEST(CommandRows, TheBudgetHoldsAtExactly9900)
{
    Staged s = stageDispatchTree("budget");
    const std::pair<const char *, size_t> cases[] = {{"build", 7}, {"REMOVE", 1}};
    size_t count = 0;
    for (const auto &c : cases) {
        // Before the closing quote: prefix (with the opening quote), separator
        // and the quoted argument.
        size_t room = 9900 - (prefixOf(s, c.first) - 1) - c.second - 2;
        std::string fits(room, 'x');
        RunResult r = run(s.tree, s.zylcmd, {c.first, fits}, s.env);
        EXPECT_EQ(r.status, 0u) << c.first << r.err;
        ASSERT_EQ(records(s.tree).size(), ++count) << c.first;
        EXPECT_EQ(argvOf(records(s.tree).back()).back(),
                  (c.second == 7 ? "nextArg" : "") + fits);
        EXPECT_EQ(records(s.tree).back()["commandLine"].get<std::string>().size(), 9900u - 1)
            << "the line less its outer quotes";

        for (const std::vector<std::string> &args :
             {std::vector<std::string>{c.first, fits + "x"},
              std::vector<std::string>{c.first, "early", fits}}) {
            r = run(s.tree, s.zylcmd, args, s.env);
            EXPECT_EQ(r.status, 27u) << c.first;
            EXPECT_EQ(r.err, crlf("command line too long\n"));
            EXPECT_EQ(records(s.tree).size(), count) << "nothing started";
        }
    }
    RunResult r = run(s.tree, s.zyl, {"CMD", std::string(9900, 'w')}, s.env);
    EXPECT_EQ(r.status, 27u);
    EXPECT_EQ(r.err, crlf("command line too long\n"));

    // Without a command word the front end's line has the same budget.
    size_t room = 9900 - std::string("\"\"" + s.home + "/bin/x64/Zylterm.exe\"").size() - 3;
    r = run(s.tree, s.zyl, {std::string(room, 'q')}, s.env);
    EXPECT_EQ(r.status, 0u);
    ASSERT_EQ(records(s.tree).size(), count + 1);
    r = run(s.tree, s.zyl, {std::string(room + 1, 'q')}, s.env);
    EXPECT_EQ(r.status, 27u);
    EXPECT_EQ(r.err, crlf("command line too long\n"));
    EXPECT_EQ(records(s.tree).size(), count + 1);
}

} // namespace
