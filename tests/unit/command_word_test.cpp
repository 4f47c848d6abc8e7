#include <gtest/gtest.h>

#include <string>

#include "command_word.h"

namespace {

struct PartsCase {
    const char *line;
    LineShape shape;
    int result;
    std::string program;
    std::string tail;
};

TEST(CommandWord, TakesALineApartByItsShape)
{
    const PartsCase cases[] = {
        {R"(""C:/Z/bin/x64/Zylterm.exe" --help")", {1, 24}, 0, "C:/Z/bin/x64/Zylterm.exe",
         " --help"},
        {R"(""C:\Z\open.exe"")", {1, 13}, 0, "C:\\Z\\open.exe", ""},
        {R"("texify.exe -I "a" "doc.tex"")", {0, 10}, 0, "texify.exe", R"( -I "a" "doc.tex")"},
        // The composer knows where the name ends, quotes in it or not.
        {R"(""C:\x"y\Zyl.exe" "a"")", {1, 14}, 0, "C:\\x\"y\\Zyl.exe", R"( "a")"},
        {R"("make")", {0, 4}, 0, "make", ""},
        {R"("")", {0, 1}, -1, "", ""},
        {"no quotes", {0, 2}, -1, "", ""},
    };
    for (const PartsCase &c : cases) {
        LineParts parts = {};
        ASSERT_EQ(lineParts(c.line, &c.shape, &parts), c.result) << c.line;
        if (c.result != 0)
            continue;
        EXPECT_EQ(parts.programQuoted, c.shape.programQuoted) << c.line;
        EXPECT_EQ(std::string(parts.program, parts.programLength), c.program) << c.line;
        EXPECT_EQ(std::string(parts.tail, parts.tailLength), c.tail) << c.line;
    }
}

TEST(CommandWord, KnowsTheProcessorsOwnCommands)
{
    EXPECT_TRUE(isProcessorBuiltin("set", 3));
    EXPECT_TRUE(isProcessorBuiltin("SET", 3));
    EXPECT_TRUE(isProcessorBuiltin("echo off", 4));
    EXPECT_FALSE(isProcessorBuiltin("settings", 8));
    EXPECT_FALSE(isProcessorBuiltin("sh", 2));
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
        {R"(tool "!TMP!")", true},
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
