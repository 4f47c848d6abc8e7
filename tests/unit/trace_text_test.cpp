// The trace text: what changed between two environment blocks, the file, the
// road and the line.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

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
    size_t length = 0;
    char *text = formatTrace(before.data(), after.data(), &road, line, &length);
    EXPECT_NE(text, nullptr);
    if (!text)
        return "";
    std::string out(text, length);
    EXPECT_EQ(strlen(text), length);
    free(text);
    return out;
}

// The lines of a trace, each without its line feed.
std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        out.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "the text ends in a line feed";
    return out;
}

TEST(TraceText, ListsWhatChangedThenWhatStarts)
{
    char file[] = "C:\\t\\tool.exe";
    Road direct = {ROAD_DIRECT, file, file, nullptr, nullptr};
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

    Road refused = {ROAD_REFUSED, nullptr, nullptr, nullptr, "it holds '%'"};
    EXPECT_EQ(format(block({}), block({}), refused, "\"zb \"%x%\"\""),
              "trace: file (none)\n"
              "trace: road refused: it holds '%'\n"
              "trace: line \"zb \"%x%\"\"\n");
    Road processor = {ROAD_PROCESSOR, file, "C:\\w\\cmd.exe", nullptr, nullptr};
    EXPECT_NE(format(block({}), block({}), processor, "x").find("road through the command processor"),
              std::string::npos);
}

TEST(TraceText, EscapesControlCharactersSoNoLineCanBeForged)
{
    char file[] = "C:\\t\\x\ry.exe";
    Road road = {ROAD_DIRECT, file, nullptr, nullptr, nullptr};
    const std::string forged = "a\r\ntrace: file C:\\windows\\notepad.exe";
    std::string before = block({"KEEP=1", std::string("GO\nNE=1")});
    std::string after = block({"KEEP=1", "V=" + forged, std::string("N\tAME=\x01\x1f\x7f\x80")});
    std::string text = format(before, after, road, ("tool \"" + forged + "\"").c_str());
    EXPECT_EQ(lines(text),
              (std::vector<std::string>{
                  "trace: set V=a\\r\\ntrace: file C:\\windows\\notepad.exe",
                  "trace: set N\\tAME=\\x01\\x1F\\x7F\x80",
                  "trace: unset GO\\nNE",
                  "trace: file C:\\t\\x\\ry.exe",
                  "trace: road started directly",
                  "trace: line tool \"a\\r\\ntrace: file C:\\windows\\notepad.exe\"",
              }));

    Road refused = {ROAD_REFUSED, nullptr, nullptr, nullptr, "why\nnot"};
    EXPECT_EQ(lines(format(block({}), block({}), refused, "x"))[1], "trace: road refused: why\\nnot");
}

TEST(TraceText, ComparesNamesWithoutRegardToCaseWhateverTheOrder)
{
    Road road = {ROAD_DIRECT, nullptr, nullptr, nullptr, nullptr};
    std::string before = block({"b=1", "A=1", "c=1", "=D:=x", "Z=9"});
    std::string after = block({"=C:=y", "C=2", "a=1", "new=1", "B=1"});
    EXPECT_EQ(format(before, after, road, "t"),
              "trace: set C=2\n"
              "trace: set new=1\n"
              "trace: unset Z\n"
              "trace: file (none)\n"
              "trace: road started directly\n"
              "trace: line t\n");
}

TEST(TraceText, ManyVariablesKeepTheirOrder)
{
    // 3,000 variables in reverse order of their names, every third one
    // changed, every fifth one gone.
    std::string before;
    std::string after;
    std::string expectedSet;
    std::string expectedUnset;
    for (int i = 2999; i >= 0; i--) {
        std::string name = "V" + std::to_string(i);
        before += name + "=x" + '\0';
        if (i % 5 == 0) {
            expectedUnset += "trace: unset " + name + "\n";
            continue;
        }
        std::string value = i % 3 == 0 ? "y" : "x";
        after += (i % 2 ? name : "v" + name.substr(1)) + "=" + value + '\0';
        if (i % 3 == 0)
            expectedSet += "trace: set " + (i % 2 ? name : "v" + name.substr(1)) + "=y\n";
    }
    Road road = {ROAD_PROCESSOR, nullptr, nullptr, nullptr, nullptr};
    std::string text = format(before + '\0', after + '\0', road, "t");
    EXPECT_EQ(text, expectedSet + expectedUnset +
                        "trace: file (none)\ntrace: road through the command processor\n"
                        "trace: line t\n");
}

} // namespace
