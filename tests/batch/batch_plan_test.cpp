// The batch runner's decisions: the option walk, the output name, the
// command line and its texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../unit/argument_vector.h"
#include "../unit/command_text.h"
#include "batch_plan.h"
#include "batch_text.h"
#include "expected_texts.h"
#include "quoting.h"

namespace {

// One row of the option walk: the words given and what planBatch must make of them. Only BATCH_RUN
// rows have their input, output, options and timing checked, so in the other rows these four are
// filler: "--no-timing" alone lists timing 1.
struct Walk {
    std::vector<std::string> words; // after BATCH
    const char *batchOptions;       // ZYL_BATCH_OPTIONS, null when unset
    BatchAction action;
    const char *input;  // for BATCH_RUN
    const char *output; // null: made from the input
    const char *options;
    int timing;
};

TEST(BatchWalk, FindsOptionsInputAndOutput)
{
    // The first word that is not an option is the input and the next one the output, whatever it
    // looks like: "in.Zyl -h" names -h as the output, while "-h in.Zyl" asks for help. A "--" ends
    // the options and is itself dropped, so "-- --" has the input "--". A lone "-" counts as an
    // option. The environment's options come before those of the command line, each part led by a
    // blank.
    const Walk cases[] = {
        {{}, nullptr, BATCH_NO_INPUT, nullptr, nullptr, "", 1},
        {{"--vanilla"}, nullptr, BATCH_NO_INPUT, nullptr, nullptr, "", 1},
        {{"--"}, nullptr, BATCH_NO_INPUT, nullptr, nullptr, "", 1},
        {{"--no-timing"}, nullptr, BATCH_NO_INPUT, nullptr, nullptr, "", 1},
        {{}, "--no-save", BATCH_NO_INPUT, nullptr, nullptr, "", 1},
        {{"-h", "in.Zyl"}, nullptr, BATCH_HELP, nullptr, nullptr, "", 1},
        {{"--vanilla", "--help"}, nullptr, BATCH_HELP, nullptr, nullptr, "", 1},
        {{"-v"}, nullptr, BATCH_VERSION, nullptr, nullptr, "", 1},
        {{"--version", "in.Zyl"}, nullptr, BATCH_VERSION, nullptr, nullptr, "", 1},
        {{"in.Zyl", "-h"}, nullptr, BATCH_RUN, "in.Zyl", "-h", "", 1},
        {{"in.Zyl", "-v", "third"}, nullptr, BATCH_RUN, "in.Zyl", "-v", "", 1},
        {{"script.Zyl"}, nullptr, BATCH_RUN, "script.Zyl", nullptr, "", 1},
        {{"a.Zyl", "b.log", "ignored", "too"}, nullptr, BATCH_RUN, "a.Zyl", "b.log", "", 1},
        {{"--", "-odd.Zyl"}, nullptr, BATCH_RUN, "-odd.Zyl", nullptr, "", 1},
        {{"--", "-h", "-v"}, nullptr, BATCH_RUN, "-h", "-v", "", 1},
        {{"--", "--"}, nullptr, BATCH_RUN, "--", nullptr, "", 1},
        {{"--vanilla", "--no-timing", "in.Zyl"}, nullptr, BATCH_RUN, "in.Zyl", nullptr, " --vanilla", 0},
        {{"--no-timing", "--", "--no-timing"}, nullptr, BATCH_RUN, "--no-timing", nullptr, "", 0},
        {{"-", "--args=a b", "x"}, nullptr, BATCH_RUN, "x", nullptr, " - --args=a b", 1},
        {{"--vanilla", "in.Zyl"}, "--no-save", BATCH_RUN, "in.Zyl", nullptr, " --no-save --vanilla", 1},
        {{"in.Zyl"}, "--a \"b c\"", BATCH_RUN, "in.Zyl", nullptr, " --a \"b c\"", 1},
        {{"in.Zyl"}, "", BATCH_RUN, "in.Zyl", nullptr, "", 1},
        {{""}, nullptr, BATCH_RUN, "", nullptr, "", 1},
    };
    for (const Walk &c : cases) {
        // BATCH stands at index 2 in this form, and that is the position planBatch is given; the
        // walk starts after it.
        ArgumentVector all({"Zyl", "CMD", "BATCH"}, c.words);
        char **argv = all.argv();
        std::string label;
        for (const std::string &w : c.words)
            label += "[" + w + "]";
        // One plan serves all rows, so a field left over from an earlier row shows up as a
        // mismatch in a later one.
        static BatchPlan plan;
        ASSERT_EQ(planBatch(2, all.argc(), argv, c.batchOptions, &plan), c.action) << label;
        if (c.action != BATCH_RUN)
            continue;
        EXPECT_STREQ(argv[(size_t)plan.inputIndex], c.input) << label;
        if (c.output) {
            // Index 0 is the program's own word, so it can stand for "no output named"; "(made)"
            // then appears in the failure message instead of argv[0].
            EXPECT_STREQ(plan.outputIndex ? argv[(size_t)plan.outputIndex] : "(made)", c.output) << label;
        } else {
            EXPECT_EQ(plan.outputIndex, 0) << label;
        }
        EXPECT_STREQ(plan.options, c.options) << label;
        EXPECT_EQ(plan.timing, c.timing) << label;
    }
}

// Walks the two-word form, with BATCH at index 1, and returns the action alone. A null
// `batchOptions` stands for an unset variable.
BatchAction walk(const std::vector<std::string> &words, const std::string *batchOptions)
{
    ArgumentVector all({"Zylcmd", "BATCH"}, words);
    static BatchPlan plan;
    return planBatch(1, all.argc(), all.argv(), batchOptions ? batchOptions->c_str() : nullptr,
                     &plan);
}

TEST(BatchWalk, KeepsTheOptionLimits)
{
    // ZYL_BATCH_OPTIONS with its blank must stay within 9999.
    std::string fits(9998, 'o'), over(9999, 'o');
    EXPECT_EQ(walk({"in.Zyl"}, &fits), BATCH_RUN);
    EXPECT_EQ(walk({"in.Zyl"}, &over), BATCH_TOO_LONG);
    EXPECT_EQ(walk({}, &over), BATCH_TOO_LONG) << "checked before the input";

    // An option is refused when the text so far plus the word exceeds 9900.
    std::string base(9889, 'o'); // the text is a blank and these: 9890
    // A dash and nine letters make 10, and 9890 + 10 = 9900 is still accepted. One letter more
    // gives 9901, which is refused.
    EXPECT_EQ(walk({"-" + std::string(9, 'x'), "in.Zyl"}, &base), BATCH_RUN);
    EXPECT_EQ(walk({"-" + std::string(10, 'x'), "in.Zyl"}, &base), BATCH_TOO_LONG);
    // With no input at all the answer is still the length: the option is measured before the
    // missing input is noticed.
    EXPECT_EQ(walk({"-" + std::string(10, 'x')}, &base), BATCH_TOO_LONG);
    // Words that are not passed on do not count.
    EXPECT_EQ(walk({"--no-timing", "--", std::string(20000, 'x')}, &base), BATCH_RUN);
}

TEST(BatchOutputName, DependsOnTheInputsEnding)
{
    // Only an ending of exactly .Zyl, letter case included, gets the short suffix, so that
    // test.Zyl and test both lead to test.Zylout. The same letters in the middle of the name or in
    // a folder's name do not count.
    const std::pair<const char *, const char *> cases[] = {
        {"test.Zyl", "out"},  {"test", ".Zylout"},     {"test.txt", ".Zylout"},
        {".Zyl", "out"},      {"Zyl", ".Zylout"},      {"test.ZYL", ".Zylout"},
        {"", ".Zylout"},      {"a.Zyl.bak", ".Zylout"}, {"dir.Zyl\\x", ".Zylout"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(outputSuffix(c.first), c.second) << c.first;
}

// The batch command as the line its program receives.
ComposeOutcome composeBatchLine(char *line, const char *home, const char *input,
                                const char *options)
{
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    ComposeOutcome outcome = composeBatch(&command, text, home, input, options);
    // `line` is written only on success; after a refusal it still holds the text of an earlier
    // call.
    if (outcome == COMPOSED)
        strcpy(line, directLine(command).c_str());
    return outcome;
}

TEST(BatchLine, IsComposedWithoutOuterQuotes)
{
    static char line[COMMAND_BUFFER_SIZE];
    // The options bring their own leading blank and go in unchanged after --restore --save; the
    // input is quoted even when it has no blank.
    ASSERT_EQ(composeBatchLine(line, "C:\\Z", "in.Zyl", " --no-save --vanilla"), COMPOSED);
    EXPECT_STREQ(line, R"("C:\Z/bin/x64/Zylterm.exe" -f "in.Zyl" --restore --save --no-save --vanilla)");
    ASSERT_EQ(composeBatchLine(line, "C:\\Z", "a b.Zyl", ""), COMPOSED);
    EXPECT_STREQ(line, R"("C:\Z/bin/x64/Zylterm.exe" -f "a b.Zyl" --restore --save)");

    std::string base = R"("C:\Z/bin/x64/Zylterm.exe" -f "in.Zyl" --restore --save)";
    // Fills the line to exactly 9999 characters, the longest accepted. Nothing is put between the
    // base and the options, so the two lengths simply add up.
    std::string fits(9999 - base.size(), 'o');
    ASSERT_EQ(composeBatchLine(line, "C:\\Z", "in.Zyl", fits.c_str()), COMPOSED);
    EXPECT_EQ(std::string(line).size(), 9999u);
    EXPECT_EQ(composeBatchLine(line, "C:\\Z", "in.Zyl", (fits + "o").c_str()), COMPOSE_TOO_LONG);

    // The budget counts the input as quoted: a trailing backslash doubles.
    std::string limitDir(9999 - (base.size() - 6) - 1, 'i');
    // base.size() - 6 is the line without the six characters of in.Zyl. With this backslash the
    // input would fill the line to exactly 9999 if it were copied as it is; doubled, it makes
    // 10000.
    limitDir += "\\";
    EXPECT_EQ(composeBatchLine(line, "C:\\Z", limitDir.c_str(), ""), COMPOSE_TOO_LONG);
    // One letter fewer makes up for the doubled backslash and brings the line back to 9999.
    limitDir.erase(0, 1);
    ASSERT_EQ(composeBatchLine(line, "C:\\Z", limitDir.c_str(), ""), COMPOSED);
    EXPECT_EQ(std::string(line).size(), 9999u);

    // An input so long that the line would be cut short is refused too.
    std::string longInput(9990, 'i');
    // The input alone is below 9999; the program path and the flags around it push the line over.
    EXPECT_EQ(composeBatchLine(line, "C:\\Z", longInput.c_str(), ""), COMPOSE_TOO_LONG);
    std::string limitInput(9999 - (base.size() - 6), 'i');
    EXPECT_EQ(composeBatchLine(line, "C:\\Z", limitInput.c_str(), ""), COMPOSED);
    EXPECT_EQ(composeBatchLine(line, "C:\\Z", (limitInput + "i").c_str(), ""), COMPOSE_TOO_LONG);
}

TEST(BatchLine, QuotesTheInputAsEveryArgumentIsQuoted)
{
    // Each input must come back as one word after -f, the rest unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"in.Zyl", R"("in.Zyl")"},
        {"", R"("")"},
        {"a b.Zyl", R"("a b.Zyl")"},
        {"C:\\dir\\in.Zyl", R"("C:\dir\in.Zyl")"},
        {"dir\\", R"("dir\\")"},
        {"dir\\\\", R"("dir\\\\")"},
        {"a\" -e \"evil()", R"x("a\" -e \"evil()")x"},
        {"a\\\"b", R"("a\\\"b")"},
        {"\"", R"("\"")"},
        {"%PATH%&|", R"("%PATH%&|")"},
    };
    static char line[COMMAND_BUFFER_SIZE];
    for (const auto &c : cases) {
        ASSERT_EQ(composeBatchLine(line, "C:\\Z", c.first, " --vanilla"), COMPOSED) << c.first;
        // Comparing the whole line also shows that no input, even one with quotes in it, disturbs
        // the flags that follow.
        EXPECT_EQ(std::string(line), std::string(R"("C:\Z/bin/x64/Zylterm.exe" -f )") + c.second
                                         + " --restore --save --vanilla")
            << c.first;
    }
}

TEST(BatchText, HelpAndVersionAreExact)
{
    char buffer[4096];
    batchHelpText(buffer, sizeof buffer, "Zylcmd");
    EXPECT_EQ(std::string(buffer), expectedBatchHelp("Zylcmd"));
    batchVersionText(buffer, sizeof buffer, "Zyl CMD");
    // The version, date and revision are spelled out rather than built from the macros in
    // support/version.h, so the test pins the final text. Only the display name differs between
    // the two calls.
    EXPECT_STREQ(buffer, "Zyl CMD BATCH (Zyl) version 4.6.0 Under development (unstable) (2026-02-14 r89420)\n");
    batchVersionText(buffer, sizeof buffer, "Zylcmd");
    EXPECT_STREQ(buffer, "Zylcmd BATCH (Zyl) version 4.6.0 Under development (unstable) (2026-02-14 r89420)\n");
}

} // namespace
