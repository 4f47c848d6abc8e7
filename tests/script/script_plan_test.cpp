// The deciding parts of Zylscript's option translation.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "../unit/argument_vector.h"
#include "default_packages.h"
#include "first_argument.h"
#include "front_end_path.h"
#include "option_loop.h"
#include "usage.h"
#include "verbose_trace.h"

namespace {

using Strings = std::vector<std::string>;

TEST(FirstArgument, IsSplitAtBlanksAndTabsOnlyWhenItStartsWithTwoHyphens)
{
    const std::pair<Strings, Strings> cases[] = {
        {{"Zs", "--vanilla --verbose", "f.Zyl"}, {"Zs", "--vanilla", "--verbose", "f.Zyl"}},
        {{"Zs", "--help --verbose"}, {"Zs", "--help", "--verbose"}},
        {{"Zs", "--a\t \t--b  ", "x y"}, {"Zs", "--a", "--b", "x y"}},
        {{"Zs", "-- x"}, {"Zs", "--", "x"}},
        {{"Zs", "--a b\tc"}, {"Zs", "--a", "b", "c"}},
        // One word: unchanged, trailing blanks and all.
        {{"Zs", "--verbose  "}, {"Zs", "--verbose  "}},
        {{"Zs", "--verbose"}, {"Zs", "--verbose"}},
        // Not two hyphens first, or not argument 1: never split.
        {{"Zs", "-e 1"}, {"Zs", "-e 1"}},
        {{"Zs", " --a --b"}, {"Zs", " --a --b"}},
        {{"Zs", "f.Zyl", "--a --b"}, {"Zs", "f.Zyl", "--a --b"}},
        {{"Zs"}, {"Zs"}},
    };
    for (const auto &c : cases) {
        Strings args = c.first;
        ArgumentVector argv(args);
        int argc = (int)args.size();
        char **split = splitFirstArgument(&argc, argv.argv());
        ASSERT_NE(split, nullptr);
        Strings got(split, split + argc);
        EXPECT_EQ(got, c.second) << args[argc > 1 ? 1 : 0];
        EXPECT_EQ(split[argc], nullptr);
        // A new vector holds the words in one copy of argument 1, which
        // starts with its first word.
        if (split != argv.argv()) {
            free(split[1]);
            free(split);
        }
    }
}

TEST(FirstArgument, WordsAreRunsWithoutBlankOrTab)
{
    const std::pair<const char *, int> cases[] = {
        {"", 0}, {"--a", 1}, {"--a ", 1}, {"--a b", 2}, {"--a  \t b ", 2}, {" a", 1}, {"\t\t", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countWords(c.first), c.second) << c.first;
}

// The option loop: the vector after the three fixed entries, what happened
// to --default-packages= and --verbose, and the outcome.
std::vector<std::pair<std::string, int>> packageCalls;

void recordPackages(const char *list, int traced)
{
    packageCalls.push_back({list, traced});
}

struct LoopCase {
    Strings args; // after argument 0
    OptionOutcome outcome;
    Strings entries; // from position 3, when OPTIONS_OK
    int verbose;
    std::vector<std::pair<std::string, int>> packages;
};

TEST(OptionLoop, BuildsTheFrontEndVector)
{
    const std::string name5000(5000, 'n');
    const std::string name5001(5001, 'n');
    const LoopCase cases[] = {
        {{"f.Zyl"}, OPTIONS_OK, {"--file=f.Zyl"}, 0, {}},
        {{"--help", "f.Zyl"}, OPTIONS_OK, {"--help", "--file=f.Zyl"}, 0, {}},
        {{"-e", "1", "-e", "2", "--vanilla", "x"},
         OPTIONS_OK, {"-e", "1", "-e", "2", "--args", "--vanilla", "x"}, 0, {}},
        {{"-e", "1", "--verbose"}, OPTIONS_OK, {"-e", "1", "--args", "--verbose"}, 0, {}},
        {{"-e", "1", "f.Zyl"}, OPTIONS_OK, {"-e", "1", "--args", "f.Zyl"}, 0, {}},
        {{"f.Zyl", "--verbose", "-e", "x"},
         OPTIONS_OK, {"--file=f.Zyl", "--args", "--verbose", "-e", "x"}, 0, {}},
        {{"-e", "-e"}, OPTIONS_OK, {"-e", "-e"}, 0, {}},
        {{"-e", ""}, OPTIONS_OK, {"-e", ""}, 0, {}},
        {{"--verbose", "--default-packages=sundries", "-e", "x"},
         OPTIONS_OK, {"-e", "x"}, 1, {{"sundries", 1}}},
        {{"--default-packages=sundries", "--verbose", "-e", "x"},
         OPTIONS_OK, {"-e", "x"}, 1, {{"sundries", 0}}},
        {{"--default-packages=a", "--default-packages=", "f"}, OPTIONS_OK, {"--file=f"}, 0,
         {{"a", 0}, {"", 0}}},
        {{"--default-packages", "f"}, OPTIONS_OK, {"--default-packages", "--file=f"}, 0, {}},
        {{"--", "--args", "--version", "f", "a b"},
         OPTIONS_OK, {"--", "--args", "--version", "--file=f", "--args", "a b"}, 0, {}},
        {{""}, OPTIONS_OK, {"--file="}, 0, {}},
        {{"-"}, OPTIONS_OK, {"--file=-"}, 0, {}},
        {{"-x", "-e", "1"}, OPTIONS_OK, {"--file=-x", "--args", "-e", "1"}, 0, {}},
        {{"-ex"}, OPTIONS_OK, {"--file=-ex"}, 0, {}},
        {{name5000}, OPTIONS_OK, {"--file=" + name5000}, 0, {}},
        {{name5001}, OPTIONS_NAME_TOO_LONG, {}, 0, {}},
        {{"-e"}, OPTIONS_EXPRESSION_MISSING, {}, 0, {}},
        {{"-e", "1", "-e"}, OPTIONS_EXPRESSION_MISSING, {}, 0, {}},
        {{"--vanilla"}, OPTIONS_FILE_MISSING, {}, 0, {}},
        {{"--verbose"}, OPTIONS_FILE_MISSING, {}, 1, {}},
        {{"--help", "--verbose"}, OPTIONS_FILE_MISSING, {}, 1, {}},
    };
    for (const LoopCase &c : cases) {
        Strings args = c.args;
        args.insert(args.begin(), "Zs");
        ArgumentVector argv(args);
        int argc = (int)args.size();
        std::vector<char *> vector((size_t)argc + 4, nullptr);
        char path[] = "P";
        vector[0] = path;
        vector[1] = noEchoEntry;
        vector[2] = noRestoreEntry;
        static char fileEntry[FILE_ENTRY_SIZE];
        packageCalls.clear();
        OptionPlan plan;
        planOptions(argc, argv.argv(), vector.data(), fileEntry, recordPackages, &plan);
        std::string label = c.args.empty() ? "" : c.args[0].substr(0, 40);
        EXPECT_EQ(plan.outcome, c.outcome) << label;
        EXPECT_EQ(plan.verbose, c.verbose) << label;
        EXPECT_EQ(packageCalls, c.packages) << label;
        EXPECT_EQ(plan.packagesGiven, c.packages.empty() ? 0 : 1) << label;
        if (c.outcome != OPTIONS_OK)
            continue;
        Strings expected = {"P", "--no-echo", "--no-restore"};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        ASSERT_EQ(plan.count, (int)expected.size()) << label;
        EXPECT_EQ(Strings(vector.begin(), vector.begin() + plan.count), expected) << label;
        EXPECT_EQ(vector[(size_t)plan.count], nullptr) << label;
    }
}

TEST(OptionLoop, NamesEachFailure)
{
    EXPECT_STREQ(failureRow(optionFailure(OPTIONS_EXPRESSION_MISSING)).text,
                 "-e not followed by an expression\n");
    EXPECT_STREQ(failureRow(optionFailure(OPTIONS_NAME_TOO_LONG)).text, "file name is too long\n");
    EXPECT_STREQ(failureRow(optionFailure(OPTIONS_FILE_MISSING)).text, "file name is missing\n");
}

struct PackagesCase {
    int given;
    const char *scriptDefault;
    const char *legacy;
    const char *current;
    const char *first;  // what step 1 sets
    const char *second; // what step 2 sets, given `current`
};

TEST(DefaultPackages, FollowTheOptionThenTheScriptVariableThenTheLegacyList)
{
    const char *legacyList = "specimens,sundries,paneDrivers,sketching,numerica";
    const PackagesCase cases[] = {
        {0, nullptr, nullptr, nullptr, nullptr, nullptr},
        {0, "a", nullptr, nullptr, "a", nullptr},
        {0, "", nullptr, nullptr, "", nullptr},
        {1, "a", "yes", nullptr, nullptr, nullptr},
        {0, nullptr, "yes", nullptr, nullptr, legacyList},
        {0, nullptr, "yes", "b", nullptr, nullptr},
        {0, nullptr, "yes", "", nullptr, nullptr},
        {0, nullptr, "YES", nullptr, nullptr, nullptr},
        {0, nullptr, "Yes", nullptr, nullptr, nullptr},
        {0, nullptr, "yes ", nullptr, nullptr, nullptr},
        {0, nullptr, "", nullptr, nullptr, nullptr},
    };
    for (const PackagesCase &c : cases) {
        std::string label = std::to_string(c.given) + "/" + (c.scriptDefault ? c.scriptDefault : "-") +
                            "/" + (c.legacy ? c.legacy : "-") + "/" + (c.current ? c.current : "-");
        const char *first = scriptDefaultPackages(c.given, c.scriptDefault);
        const char *second = legacyDefaultPackages(c.given, c.legacy, c.current);
        EXPECT_STREQ(first, c.first) << label;
        EXPECT_STREQ(second, c.second) << label;
    }
}

TEST(VerboseTrace, ListsTheVectorOnOneLine)
{
    const std::pair<Strings, std::string> cases[] = {
        {{"C:\\Z\\Zylterm.exe", "--no-echo", "--no-restore", "-e", "1"},
         "running\n  'C:\\Z\\Zylterm.exe --no-echo --no-restore -e 1'\n\n"},
        {{"P", "--no-echo", "--no-restore", "--file=a b", "--args", ""},
         "running\n  'P --no-echo --no-restore --file=a b --args '\n\n"},
        {{"P"}, "running\n  'P'\n\n"},
    };
    for (const auto &c : cases) {
        Strings entries = c.first;
        ArgumentVector vector(entries);
        int count = (int)entries.size();
        size_t length = composeVerboseTrace(nullptr, 0, count, vector.argv());
        std::string text(length + 1, '#');
        EXPECT_EQ(composeVerboseTrace(&text[0], text.size(), count, vector.argv()), length);
        EXPECT_EQ(text[length], '\0');
        text.resize(length);
        EXPECT_EQ(text, c.second);
        // Cut to a smaller buffer, it still tells the whole length.
        char cut[12];
        EXPECT_EQ(composeVerboseTrace(cut, sizeof cut, count, vector.argv()), length);
        EXPECT_EQ(std::string(cut), c.second.substr(0, sizeof cut - 1));
    }
}

TEST(VersionLine, CarriesTheBuildConstants)
{
    char line[128];
    composeVersionLine(line, sizeof line);
    EXPECT_STREQ(line, "Zylscript (Zyl) version 4.6.0 Under development (unstable) (2026-02-14 r89420)\n");
}

TEST(FrontEndPath, FromZylhomeKeepsTheValueAsItIs)
{
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\Zyl", "C:\\Zyl\\bin/x64\\Zylterm.exe"},
        {"C:/Zyl home/", "C:/Zyl home/\\bin/x64\\Zylterm.exe"},
        {"x", "x\\bin/x64\\Zylterm.exe"},
    };
    for (const auto &c : cases) {
        char *path = nullptr;
        ASSERT_EQ(frontEndFromHome(c.first, &path), LOCATE_OK);
        EXPECT_STREQ(path, c.second);
        free(path);
    }
}

} // namespace
