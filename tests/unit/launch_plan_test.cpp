#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "argument_vector.h"
#include "command_text.h"
#include "launch_plan.h"
#include "quoting.h"

namespace {

struct ArchCase {
    std::vector<std::string> args; // after element 0
    const char *zylArch;
    LaunchAction action;
    const char *arch;
    int firstPassed;
};

TEST(LaunchPlan, ChoosesTheArchitecture)
{
    const ArchCase cases[] = {
        {{}, nullptr, LAUNCH_RUN, "x64", 1},
        {{"--help"}, nullptr, LAUNCH_USAGE, "x64", 1},
        {{"--help", "x"}, "/i386", LAUNCH_USAGE, "x64", 1},
        {{"--arch"}, nullptr, LAUNCH_USAGE, "x64", 1},
        {{"--arch", "32", "x"}, nullptr, LAUNCH_RUN, "i386", 3},
        {{"--arch", "i386"}, "/x64", LAUNCH_RUN, "i386", 3},
        {{"--arch", "64"}, nullptr, LAUNCH_RUN, "x64", 3},
        {{"--arch", "x64", "--help"}, nullptr, LAUNCH_RUN, "x64", 3},
        {{"--arch", "X64"}, nullptr, LAUNCH_BAD_ARCH, "X64", 1},
        {{"--arch", ""}, nullptr, LAUNCH_BAD_ARCH, "", 1},
        {{"--arch", "x64-and-more"}, nullptr, LAUNCH_BAD_ARCH, "x64-and-m", 1},
        {{"--arch=64"}, nullptr, LAUNCH_RUN, "x64", 1},
        {{"-h"}, "/i386", LAUNCH_RUN, "i386", 1},
        {{}, "/32", LAUNCH_RUN, "32", 1},
        {{}, "/abcdefghijkl", LAUNCH_RUN, "abcdefghi", 1},
        {{}, "/", LAUNCH_RUN, "x64", 1},
        {{}, "", LAUNCH_RUN, "x64", 1},
        // Names that resolve to bin itself would make the launcher run
        // itself; those that leave bin would run another folder's program.
        {{}, "/.", LAUNCH_RUN, "x64", 1},
        {{}, "/..", LAUNCH_RUN, "x64", 1},
        {{}, "/. .", LAUNCH_RUN, "x64", 1},
        {{}, "/ ", LAUNCH_RUN, "x64", 1},
        {{}, "/...", LAUNCH_RUN, "x64", 1},
        {{}, "/.\\", LAUNCH_RUN, "x64", 1},
        {{}, "/\\", LAUNCH_RUN, "x64", 1},
        {{}, "//./", LAUNCH_RUN, "x64", 1},
        {{}, "/x64\\..", LAUNCH_RUN, "x64", 1},
        {{}, "/x64/../", LAUNCH_RUN, "x64", 1},
        {{}, "/..\\x64", LAUNCH_RUN, "x64", 1},
        {{}, "/../bin", LAUNCH_RUN, "x64", 1},
        {{}, "/x\\..\\..\\y", LAUNCH_RUN, "x64", 1},
        {{}, "/x64\\...", LAUNCH_RUN, "x64", 1},
        {{}, "/x64\\ .", LAUNCH_RUN, "x64", 1},
        {{}, "/C:", LAUNCH_RUN, "x64", 1},
        {{}, "/x64:s", LAUNCH_RUN, "x64", 1},
        {{}, "/x64\"", LAUNCH_RUN, "x64", 1},
        {{}, "/a\" \"b", LAUNCH_RUN, "x64", 1},
        // Every other name is used as written; the platform resolves it.
        {{}, "/.x64", LAUNCH_RUN, ".x64", 1},
        {{}, "/i386\\", LAUNCH_RUN, "i386\\", 1},
        {{}, "/i386/", LAUNCH_RUN, "i386/", 1},
        {{}, "/\\i386", LAUNCH_RUN, "\\i386", 1},
        {{}, "///i386", LAUNCH_RUN, "//i386", 1},
        {{}, "/.\\i386", LAUNCH_RUN, ".\\i386", 1},
        {{}, "/i386\\.", LAUNCH_RUN, "i386\\.", 1},
        {{}, "/i386\\..\\x", LAUNCH_RUN, "i386\\..\\x", 1},
        {{}, "/a\\b", LAUNCH_RUN, "a\\b", 1},
        {{}, "/x64.", LAUNCH_RUN, "x64.", 1},
        {{}, "/ x64 ", LAUNCH_RUN, " x64 ", 1},
        {{}, "/..x", LAUNCH_RUN, "..x", 1},
        {{}, "/%PATH%", LAUNCH_RUN, "%PATH%", 1},
        {{}, "/x64\\....\\..", LAUNCH_RUN, "x64", 1},
        // The check looks at the name as cut to 9 characters.
        {{}, "/abcdefgh\\..", LAUNCH_RUN, "abcdefgh\\", 1},
        {{}, "/x64\\..\\..", LAUNCH_RUN, "x64", 1},
        {{}, "xi386", LAUNCH_RUN, "i386", 1},
    };
    for (const ArchCase &c : cases) {
        ArgumentVector argv({"Zyl"}, c.args);
        LaunchChoice choice;
        std::string label = (c.args.empty() ? "" : c.args[0]) + " / " + (c.zylArch ? c.zylArch : "unset");
        EXPECT_EQ(chooseArchitecture(argv.argc(), argv.argv(), c.zylArch, &choice), c.action)
            << label;
        EXPECT_STREQ(choice.arch, c.arch) << label;
        if (c.action == LAUNCH_RUN) {
            EXPECT_EQ(choice.firstPassed, c.firstPassed) << label;
        }
    }
}

TEST(LaunchPlan, ChoosesTheProgramFromTheInvokedName)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Zylscript", "Zylscript.exe"},       {"zylscript.EXE", "Zylscript.exe"},
        {"C:\\somewhere\\ZYLSCRIPT", "Zylscript.exe"}, {"Zyl", "Zyl.exe"},
        {"Zylscript.bat", "Zyl.exe"},         {"script", "Zyl.exe"},
        {"", "Zyl.exe"},                      {"C:\\x\\Zyl.exe", "Zyl.exe"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(programFile(programForName(c.first)), c.second) << c.first;
}

struct LineCase {
    LaunchProgram program;
    std::vector<std::string> args;
    const char *line;
    int shield;
};

TEST(LaunchPlan, ComposesTheLineAndDecidesTheShield)
{
    const LineCase cases[] = {
        {LAUNCH_ZYL, {}, R"(""C:\Z\bin\x64\Zyl.exe"")", 1},
        {LAUNCH_ZYLSCRIPT, {}, R"(""C:\Z\bin\x64\Zylscript.exe"")", 0},
        {LAUNCH_ZYLSCRIPT, {"CMD"}, R"(""C:\Z\bin\x64\Zylscript.exe" "CMD"")", 0},
        {LAUNCH_ZYL, {"CMD", "build", "mypkg"}, R"(""C:\Z\bin\x64\Zyl.exe" "CMD" "build" "mypkg"")", 0},
        {LAUNCH_ZYL, {"--vanilla", "CMD"}, R"(""C:\Z\bin\x64\Zyl.exe" "--vanilla" "CMD"")", 0},
        {LAUNCH_ZYL, {"cmd", ""}, R"(""C:\Z\bin\x64\Zyl.exe" "cmd" """)", 1},
        {LAUNCH_ZYL, {"a\\", "\""}, R"(""C:\Z\bin\x64\Zyl.exe" "a\\" "\""")", 1},
    };
    for (const LineCase &c : cases) {
        ArgumentVector argv({"Zyl"}, c.args);
        char text[COMMAND_BUFFER_SIZE];
        ChildCommand command;
        EXPECT_EQ(composeLaunch(&command, text, "C:\\Z", "x64", c.program, argv.argc(),
                                argv.argv(), 1),
                  COMPOSED);
        EXPECT_EQ(command.programQuoted, 1);
        EXPECT_EQ(std::string(command.program),
                  std::string("C:\\Z\\bin\\x64\\") + programFile(c.program));
        EXPECT_EQ(outerQuoted(command), c.line);
        EXPECT_EQ(command.interruptShield, c.shield) << c.line;
    }
}

TEST(LaunchPlan, RefusesALineOverTenThousandCharacters)
{
    const std::string prefix = R"(""C:\Z\bin\x64\Zyl.exe")"; // 23 characters
    // Blank, quoted argument and closing quote: 23 + 1 + (n + 2) + 1 = 10000.
    for (size_t n : {size_t(9973), size_t(9974)}) {
        std::string arg(n, 'a');
        char *argv[] = {const_cast<char *>("Zyl"), &arg[0]};
        char text[COMMAND_BUFFER_SIZE];
        ChildCommand command;
        ComposeOutcome outcome = composeLaunch(&command, text, "C:\\Z", "x64", LAUNCH_ZYL, 2, argv, 1);
        if (n == 9973) {
            EXPECT_EQ(outcome, COMPOSED);
            EXPECT_EQ(outerQuoted(command).size(), 10000u);
        } else {
            EXPECT_EQ(outcome, COMPOSE_TOO_LONG);
        }
    }
}

} // namespace
