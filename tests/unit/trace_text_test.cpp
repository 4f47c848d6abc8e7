// The trace text: what changed between two environment blocks, the file, the
// road and the line.
#include <gtest/gtest.h>

#include <string>

#include "trace_text.h"

namespace {

std::string block(std::initializer_list<std::string> entries)
{
    std::string out;
    for (const std::string &entry : entries)
        out += entry + '\0';
    return out + '\0';
}

std::string format(const std::string &before, const std::string &after, const Road &road,
                   const char *line)
{
    size_t length = formatTrace(nullptr, 0, before.data(), after.data(), &road, line);
    std::string out(length + 1, '#');
    EXPECT_EQ(formatTrace(&out[0], out.size(), before.data(), after.data(), &road, line), length);
    out.resize(length);
    return out;
}

TEST(TraceText, ListsWhatChangedThenWhatStarts)
{
    char file[] = "C:\\t\\tool.exe";
    Road direct = {ROAD_DIRECT, "tool", file, file, nullptr, nullptr};
    std::string before = block({"=C:=C:\\w", "Path=C:\\a", "KEEP=1", "GONE=x", "case=a"});
    std::string after = block({"=C:=C:\\other", "Path=C:\\z;C:\\a", "KEEP=1", "CASE=a", "NEW="
                               "v=w"});
    EXPECT_EQ(format(before, after, direct, "tool \"a\""),
              "trace: set Path=C:\\z;C:\\a\n"
              "trace: set NEW=v=w\n"
              "trace: unset GONE\n"
              "trace: file C:\\t\\tool.exe\n"
              "trace: road started directly\n"
              "trace: line tool \"a\"\n");

    Road refused = {ROAD_REFUSED, "zb", nullptr, nullptr, nullptr, "it holds '%'"};
    EXPECT_EQ(format(block({}), block({}), refused, "\"zb \"%x%\"\""),
              "trace: file (none)\n"
              "trace: road refused: it holds '%'\n"
              "trace: line \"zb \"%x%\"\"\n");
    Road processor = {ROAD_PROCESSOR, "x", file, "C:\\w\\cmd.exe", nullptr, nullptr};
    EXPECT_NE(format(block({}), block({}), processor, "x").find("road through the command processor"),
              std::string::npos);
}

TEST(TraceText, ACutBufferStaysTerminated)
{
    Road road = {ROAD_TOO_LONG, "x", nullptr, nullptr, nullptr, nullptr};
    std::string empty = block({});
    char small[8];
    size_t length = formatTrace(small, sizeof small, empty.data(), empty.data(), &road, "x");
    EXPECT_GT(length, sizeof small);
    EXPECT_EQ(std::string(small), "trace: ");
}

} // namespace
