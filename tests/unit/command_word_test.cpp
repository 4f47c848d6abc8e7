#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "command_word.h"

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
