// The road a line takes, decided from what its program resolves to, with
// the file system replaced by a table.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>

#include "command_road.h"
#include "utf16_units.h"

namespace {

// program as named -> the file the processor would run
const std::map<std::string, std::string> files = {
    {"tool", "C:\\t\\tool.exe"},
    {"C:\\t\\tool.exe", "C:\\t\\tool.exe"},
    {"C:\\t\\tool", "C:\\t\\tool.exe"},
    {"zb", "C:\\t\\zb.bat"},
    {"C:\\t\\zb.bat", "C:\\t\\zb.bat"},
    {"C:\\t\\ZB.CMD", "C:\\t\\ZB.CMD"},
    {"C:\\t\\zb", "C:\\t\\zb.bat"},
    {"C:\\t\\zb.bat. .", "C:\\t\\zb.bat. ."},
};

char *lookUp(const char *program, size_t length, void *)
{
    auto found = files.find(std::string(program, length));
    return found == files.end() ? nullptr : strdup(found->second.c_str());
}

struct RoadCase {
    std::string program;
    int quoted;
    std::string tail;
    RoadKind kind;
};

std::string lineOf(const RoadCase &c)
{
    return c.quoted ? "\"\"" + c.program + "\"" + c.tail + "\"" : "\"" + c.program + c.tail + "\"";
}

TEST(CommandRoad, FollowsWhatTheProgramResolvesToHoweverItIsNamed)
{
    const std::string hostile = R"( "a\" & perl INJECTED & \"")";
    const RoadCase cases[] = {
        {"tool", 0, hostile, ROAD_DIRECT},
        {"C:\\t\\tool.exe", 1, " \"%PATH%\"", ROAD_DIRECT},
        {"C:\\t\\tool", 0, " \"!TMP!\"", ROAD_DIRECT},
        // A batch script, by word or by any spelling of its path.
        {"zb", 0, " \"ok\"", ROAD_PROCESSOR},
        {"zb", 0, hostile, ROAD_REFUSED},
        {"C:\\t\\zb.bat", 1, " \"ok\"", ROAD_PROCESSOR},
        {"C:\\t\\zb.bat", 1, hostile, ROAD_REFUSED},
        {"C:\\t\\zb.bat", 0, " \"%PATH%\"", ROAD_REFUSED},
        {"C:\\t\\ZB.CMD", 1, " \"a\nb\"", ROAD_REFUSED},
        {"C:\\t\\zb", 1, " \"!TMP!\"", ROAD_REFUSED},
        {"C:\\t\\zb.bat. .", 1, " \"%%\"", ROAD_REFUSED},
        // Built-ins and words that name nothing are the processor's.
        {"set", 0, " \"X\"", ROAD_PROCESSOR},
        {"set", 0, " \"%X%\"", ROAD_REFUSED},
        {"no-such", 0, " \"a\"", ROAD_PROCESSOR},
        // A path that names nothing is not handed on.
        {"C:\\t\\missing.exe", 1, " \"a\"", ROAD_NOT_FOUND},
        {"C:\\t\\missing.bat", 1, " \"%PATH%\"", ROAD_NOT_FOUND},
        // A name the processor would read as something else.
        {"no\"such", 1, " \"a\"", ROAD_REFUSED},
    };
    for (const RoadCase &c : cases) {
        std::string line = lineOf(c);
        LineShape shape = {c.quoted, c.program.size()};
        Road road;
        chooseRoad(line.c_str(), &shape, "C:\\w\\cmd.exe", lookUp, nullptr, &road);
        EXPECT_EQ(road.kind, c.kind) << line;
        EXPECT_EQ(road.kind == ROAD_REFUSED, road.reason != nullptr) << line;
        free(road.file);
    }
}

TEST(CommandRoad, MeasuresEachRoadAgainstItsOwnLimit)
{
    const size_t processorPrefix = strlen("C:\\w\\cmd.exe /c ");
    struct LimitCase {
        std::string program;
        size_t length; // of the whole line, outer quotes included
        RoadKind kind;
    };
    const LimitCase cases[] = {
        {"zb", PROCESSOR_LINE_MAX - processorPrefix, ROAD_PROCESSOR},
        {"zb", PROCESSOR_LINE_MAX - processorPrefix + 1, ROAD_TOO_LONG},
        // The outer pair is not handed on; the terminator counts.
        {"tool", PROCESS_LINE_MAX + 1, ROAD_DIRECT},
        {"tool", PROCESS_LINE_MAX + 2, ROAD_TOO_LONG},
    };
    for (const LimitCase &c : cases) {
        std::string line = "\"" + c.program + " " + std::string(c.length - c.program.size() - 3, 'a')
            + "\"";
        ASSERT_EQ(line.size(), c.length);
        LineShape shape = {0, c.program.size()};
        Road road;
        chooseRoad(line.c_str(), &shape, "C:\\w\\cmd.exe", lookUp, nullptr, &road);
        EXPECT_EQ(road.kind, c.kind) << c.program << " " << c.length;
        free(road.file);
    }
}

TEST(CommandRoad, CountsAsThePlatformCounts)
{
    EXPECT_EQ(utf16Units(""), 0u);
    EXPECT_EQ(utf16Units("abc"), 3u);
    EXPECT_EQ(utf16Units("\xc3\xa9\xe4\xb8\xad"), 2u); // two basic-plane characters
    EXPECT_EQ(utf16Units("\xf0\x9f\x98\x80"), 2u);     // one surrogate pair
}

} // namespace
