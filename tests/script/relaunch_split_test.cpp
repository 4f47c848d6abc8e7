// The relaunch line taken apart again by the platform's own splitter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "../unit/command_text.h"
#include "../unit/argument_vector.h"
#include "relaunch.h"

namespace {

using Strings = std::vector<std::string>;

TEST(RelaunchLine, SplitsBackIntoTheEntries)
{
    Strings entries = {"C:\\Z y\\Zylterm.exe", "--no-echo", "--file=a \"b\".Zyl", "--args",
                       "tail\\", "\\\\server\\share\\", "x\\\"y", "", " ", "\xc3\xa9t\xc3\xa9"};
    ArgumentVector vector(entries);
    int count = (int)entries.size();
    ChildCommand command;
    composeRelaunch(&command, count, vector.argv());
    Strings got = zyltest::splitLineByPlatform(directLine(command));
    Strings expected = entries;
    expected.insert(expected.begin(), "winpty.exe");
    EXPECT_EQ(got, expected);
}

} // namespace
