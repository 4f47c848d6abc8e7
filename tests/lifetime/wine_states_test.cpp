// The pure parts of telling Wine's states apart: where a held file or a
// Linux command line lies, and how many states a run may meet.
#include <gtest/gtest.h>

#include <string>

#include "utf8.h"
#include "wine_states.h"

using namespace zyltest;

namespace {

TEST(WineStates, PathLiesBelowAFolder)
{
    struct Case {
        const wchar_t *path, *folder;
        bool below;
    } cases[] = {
        {L"C:\\t\\zyl tests\\1\\out.txt", L"C:\\t\\zyl tests", true},
        // As GetFinalPathNameByHandle gives it, and with a trailing separator.
        {L"\\\\?\\C:\\t\\zyl tests\\1\\out.txt", L"C:\\t\\zyl tests\\", true},
        // Wine's Linux command line mixes the separators.
        {L"C:\\t\\ZYL_~CMF\\1512\\000_~LCB/bin/x64/Zylterm.exe", L"c:\\T\\zyl_~cmf\\1512\\000_~lcb", true},
        {L"C:\\T\\ZYL TESTS\\1", L"c:\\t\\zyl tests", true},
        // A sibling whose name starts with the folder's is not below it.
        {L"C:\\t\\zyl tests2\\1", L"C:\\t\\zyl tests", false},
        {L"C:\\t\\zyl tests", L"C:\\t\\zyl tests", false},
        {L"C:\\t\\zyl tests\\", L"C:\\t\\zyl tests", false},
        {L"C:\\t\\zyl", L"C:\\t\\zyl tests", false},
        {L"C:\\t\\zyl tests\\1", L"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pathLiesBelow(c.path, c.folder), c.below)
            << narrow(c.path) << " below " << narrow(c.folder);
}

TEST(WineStates, AtMostOnePer200Kills)
{
    struct Case {
        int states, kills;
        bool within;
    } cases[] = {
        {0, 50, true},  {1, 50, true},  {2, 50, false}, {1, 200, true},
        {2, 200, false}, {2, 201, true}, {2, 400, true}, {3, 400, false},
        {1, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wineStatesWithinBound(c.states, c.kills), c.within)
            << c.states << " states in " << c.kills << " kills";
}

TEST(WineStates, ProgramOfALinuxCommandLine)
{
    EXPECT_EQ(programOfCommandLine(std::string("C:\\a b\\Zylterm.exe\0-f\0s.Zyl\0", 28)),
              "C:\\a b\\Zylterm.exe");
    EXPECT_EQ(programOfCommandLine("C:\\x.exe"), "C:\\x.exe");
    EXPECT_EQ(programOfCommandLine(""), "");
}

} // namespace
