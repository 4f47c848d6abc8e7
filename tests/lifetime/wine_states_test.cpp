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
    using namespace std::string_literals;
    struct Case {
        std::string cmdline, program;
    } cases[] = {
        {"C:\\a b\\Zylterm.exe\0-f\0s.Zyl\0"s, "C:\\a b\\Zylterm.exe"},
        {"C:\\x.exe"s, "C:\\x.exe"},
        // A start Wine has not set up yet (a lost one) still shows its loader.
        {"/usr/lib/wine/wine64\0C:\\T\\ZYL_~CMF\\1\\0_~LCB/bin/Zylterm.exe\0-f\0"s,
         "C:\\T\\ZYL_~CMF\\1\\0_~LCB/bin/Zylterm.exe"},
        {"/opt/wine/bin/wine64-preloader\0C:\\y.exe\0"s, "C:\\y.exe"},
        // Other Linux programs are what they are.
        {"/usr/bin/winecfg-like\0C:\\y.exe\0"s, "/usr/bin/winecfg-like"},
        {"/bin/sh\0-c\0wine x\0"s, "/bin/sh"},
        {"/usr/lib/wine/wine64"s, "/usr/lib/wine/wine64"},
        {""s, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(programOfCommandLine(c.cmdline), c.program);
}

} // namespace
