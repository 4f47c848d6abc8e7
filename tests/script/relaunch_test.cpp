// The relaunch scan and the relaunch line.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include "../unit/command_text.h"
#include "../unit/argument_vector.h"
#include "relaunch.h"

namespace {

using Strings = std::vector<std::string>;

TEST(RelaunchScan, TheLastMatchingEntryDecides)
{
    const std::pair<Strings, int> cases[] = {
        {{}, 1},
        {{"P", "--no-echo", "--no-restore", "--file=s.Zyl"}, 1},
        {{"P", "--no-echo", "--no-restore", "-e", "1"}, 0},
        {{"P", "-e", "1", "--ess"}, 1},
        {{"P", "--ess", "-e", "1"}, 0},
        {{"P", "-e", "--ess"}, 0},  // an expression is never examined
        {{"P", "-f", "--ess"}, 0},
        {{"P", "--ess", "-f"}, 0},  // -f last: nothing to skip
        {{"P", "--file", "x"}, 0},
        {{"P", "--file", "--ess"}, 1}, // the entry after --file is examined
        {{"P", "--FILE", "-E", "--file=-e"}, 1},
        {{"-e"}, 0},
    };
    for (const auto &c : cases) {
        Strings entries = c.first;
        ArgumentVector vector(entries);
        std::string label;
        for (const std::string &e : c.first)
            label += e + " ";
        EXPECT_EQ(scanKeepsInteractive((int)entries.size(), vector.argv()), c.second) << label;
    }
}

TEST(RelaunchLine, QuotesEveryEntryInsideTheOuterQuotes)
{
    const std::pair<Strings, std::string> cases[] = {
        {{}, R"(""winpty.exe"")"},
        {{"C:\\Z\\bin\\x64\\Zylterm.exe", "--no-echo", "--no-restore", "--file=my script.Zyl"},
         R"(""winpty.exe" "C:\Z\bin\x64\Zylterm.exe" "--no-echo" "--no-restore" "--file=my script.Zyl"")"},
        {{"P", "--args", "", "say \"hi\"", "C:\\dir\\", "a\\\\b"},
         R"(""winpty.exe" "P" "--args" "" "say \"hi\"" "C:\dir\\" "a\\b"")"},
    };
    for (const auto &c : cases) {
        Strings entries = c.first;
        ArgumentVector vector(entries);
        int count = (int)entries.size();
        ChildCommand command;
        composeRelaunch(&command, count, vector.argv());
        EXPECT_STREQ(command.program, "winpty.exe");
        EXPECT_EQ(command.wholeTree, 1);
        EXPECT_EQ(outerQuoted(command), c.second);
        // Nothing copied: the arguments are the entries themselves.
        EXPECT_EQ(command.argumentCount, count);
        for (int i = 0; i < count; i++)
            EXPECT_EQ(command.arguments[i], vector.argv()[i]);
    }
}

TEST(RelaunchLine, ForOrdinaryEntriesTakesTheRoomOfBareQuotes)
{
    Strings entries = {"C:\\Program Files\\Zyl\\bin\\x64\\Zylterm.exe", "--no-echo",
                       "--no-restore", "--file=s.Zyl", "--args", "a b", ""};
    ArgumentVector vector(entries);
    size_t bare = strlen("winpty.exe") + 2;
    for (const std::string &entry : entries)
        bare += entry.size() + 3;
    ChildCommand command;
    composeRelaunch(&command, (int)entries.size(), vector.argv());
    EXPECT_EQ(commandLength(&command), bare);
}

TEST(AdapterProbe, AsksTheAdapterForItsVersion)
{
    EXPECT_STREQ(ADAPTER_PROGRAM, "winpty.exe");
    EXPECT_STREQ(ADAPTER_PROBE_ARGUMENTS, "--version");
    ChildCommand probe;
    composeAdapterProbe(&probe);
    EXPECT_EQ(directLine(probe), "\"winpty.exe\" --version");
}

} // namespace
