#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "child_word.h"
#include "processor_text.h"

namespace {

TEST(CommandWord, KnowsTheProcessorsOwnCommands)
{
    EXPECT_TRUE(isProcessorBuiltin("set", 3));
    EXPECT_TRUE(isProcessorBuiltin("SET", 3));
    EXPECT_TRUE(isProcessorBuiltin("echo off", 4));
    EXPECT_FALSE(isProcessorBuiltin("settings", 8));
    EXPECT_FALSE(isProcessorBuiltin("sh", 2));
    // Only exact names: a word that begins like one is a program's name.
    for (const char *word : {"del_old", "del-old", "del+old", "del[1]", "echo-args", "rd_tmp",
                             "start-server", "echo.", "set.bat"})
        EXPECT_FALSE(isProcessorBuiltin(word, strlen(word))) << word;
}

TEST(CommandWord, FindsWhatTheProcessorWouldNotPassOn)
{
    const std::pair<const char *, bool> cases[] = {
        {R"x(tool "a b" "x&y" "(z)" "a^b" "|" ">f" "a<b")x", false},
        {R"(tool "trailing\\" "" "tab	x")", false},
        {R"(tool "\"")", false},                       // quote state flips, nothing exposed
        {R"(tool "x\" & echo INJECTED & \"")", true},  // the & stands outside quotes
        {R"(tool "%PATH%")", true},
        {R"(tool "%%")", true},
        {R"(tool "!TMP!" "a!b")", false},              // delayed expansion is off
        {"tool \"a\nb\"", true},
        {"tool \"a\rb\"", true},
        {"tool & other", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(processorHazard(c.first) != nullptr, c.second) << c.first;
}

// Each refusal says what it found.
TEST(CommandWord, NamesWhatItFound)
{
    const std::pair<const char *, const char *> cases[] = {
        {"sh a&b.sh", "it holds '&' outside double quotes, where the command processor takes it "
                      "as an operator"},
        {"sh a(b).sh", "it holds '(' outside double quotes, where the command processor takes it "
                       "as an operator"},
        {"sh a^b.sh", "it holds '^' outside double quotes, where the command processor takes it "
                      "as an escape"},
        // A double quote inside an argument ends the quoted part early.
        {R"(tool "x\" | y")", "it holds '|' outside double quotes, where the command processor "
                              "takes it as an operator"},
        {R"(tool "a"b" >f)", nullptr},
        {R"(tool "a"b"" >f)", "it holds '>' outside double quotes, where the command processor "
                             "takes it as an operator"},
        {R"(tool "%PATH%" &)", "it holds '%', which the command processor expands"},
        {"tool \"a\nb\"", "it holds a line break, which ends a command"},
    };
    for (const auto &c : cases) {
        const char *reason = processorHazard(c.first);
        if (!c.second) {
            EXPECT_EQ(reason, nullptr) << c.first;
            continue;
        }
        ASSERT_NE(reason, nullptr) << c.first;
        EXPECT_STREQ(reason, c.second) << c.first;
    }
}

// A script word for sh or perl stands in quotes wherever the runtime or the
// processor would not read it as one word.
TEST(CommandWord, QuotesAScriptWordThatWouldNotStayOneWord)
{
    const std::pair<const char *, bool> cases[] = {
        {"tool.sh", false}, {"sub\\tool.pl", false}, {"C:/a/b-c_d.sh", false},
        {"caf\xc3\xa9.sh", false}, {"!x!.sh", false}, {"100%.sh", false}, {"a+b@c~d.sh", false},
        {"my tool.sh", true}, {"tab\there.pl", true}, {"a,b.sh", true}, {"a;b.sh", true},
        {"a=b.pl", true}, {"say \"hi\".sh", true}, {"a&b.sh", true}, {"a|b.sh", true},
        {"a<b.sh", true}, {"a>b.sh", true}, {"(a).sh", true}, {"a^b.sh", true},
        {"a\x01" "b.sh", true}, {"a\nb.sh", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(scriptWordNeedsQuotes(c.first) != 0, c.second) << c.first;
}

TEST(CommandWord, StartsOnlyProgramsDirectly)
{
    EXPECT_TRUE(isDirectlyStartable("C:\\x\\sh.exe"));
    EXPECT_TRUE(isDirectlyStartable("C:\\x\\MORE.COM"));
    EXPECT_FALSE(isDirectlyStartable("C:\\x\\run.bat"));
    EXPECT_FALSE(isDirectlyStartable("C:\\x\\run.cmd"));
    EXPECT_FALSE(isDirectlyStartable("exe"));
    // The platform drops trailing dots and blanks from a name.
    EXPECT_FALSE(isDirectlyStartable("C:\\x\\run.bat."));
    EXPECT_FALSE(isDirectlyStartable("C:\\x\\run.exe.bat . "));
    EXPECT_TRUE(isDirectlyStartable("C:\\x\\tool.EXE. ."));
}

} // namespace
