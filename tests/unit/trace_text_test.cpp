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
    Road direct = {ROAD_DIRECT, file, file, nullptr, nullptr, nullptr};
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

    Road refused = {ROAD_REFUSED, nullptr, nullptr, nullptr, "it holds '%'", nullptr};
    EXPECT_EQ(format(block({}), block({}), refused, "\"zb \"%x%\"\""),
              "trace: file (none)\n"
              "trace: road refused: it holds '%'\n"
              "trace: line \"zb \"%x%\"\"\n");
    Road processor = {ROAD_PROCESSOR, file, "C:\\w\\cmd.exe", nullptr, nullptr, nullptr};
    EXPECT_NE(format(block({}), block({}), processor, "x").find("road through the command processor"),
              std::string::npos);
    // Nothing found, and a name that cannot name a program, says which.
    Road missing = {ROAD_NOT_FOUND, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(lines(format(block({}), block({}), missing, "x"))[1], "trace: road refused: no such program");
    Road device = {ROAD_NOT_FOUND, nullptr, nullptr, nullptr, nullptr, "it names a device"};
    EXPECT_EQ(lines(format(block({}), block({}), device, "nul.bat"))[1],
              "trace: road refused: no such program: it names a device");
}

TEST(TraceText, EscapesControlCharactersSoNoLineCanBeForged)
{
    char file[] = "C:\\t\\x\ry.exe";
    Road road = {ROAD_DIRECT, file, nullptr, nullptr, nullptr, nullptr};
    const std::string forged = "a\r\ntrace: file C:\\windows\\notepad.exe";
    std::string before = block({"KEEP=1", std::string("GO\nNE=1")});
    std::string after = block({"KEEP=1", "V=" + forged, std::string("N\tAME=\x01\x1f\x7f\x80")});
    std::string text = format(before, after, road, ("tool \"" + forged + "\"").c_str());
    EXPECT_EQ(lines(text),
              (std::vector<std::string>{
                  "trace: set V=a\\r\\ntrace: file C:\\windows\\notepad.exe",
                  "trace: set N\\tAME=\\x01\\x1F\\x7F\\x80",
                  "trace: unset GO\\nNE",
                  "trace: file C:\\t\\x\\ry.exe",
                  "trace: road started directly",
                  "trace: line tool \"a\\r\\ntrace: file C:\\windows\\notepad.exe\"",
              }));

    Road refused = {ROAD_REFUSED, nullptr, nullptr, nullptr, "why\nnot", nullptr};
    EXPECT_EQ(lines(format(block({}), block({}), refused, "x"))[1], "trace: road refused: why\\nnot");
}

// What would not read as itself, one text at a time, as the line of the
// trace writes it.
TEST(TraceText, EscapesWhatWouldNotReadAsItself)
{
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"plain C:\\a b\\", "plain C:\\a b\\"},
        {"caf\xc3\xa9 \xce\xbb \xe4\xb8\xad \xf0\x9f\x98\x80", "caf\xc3\xa9 \xce\xbb \xe4\xb8\xad \xf0\x9f\x98\x80"},
        // C0 controls and DEL as before.
        {"a\rb\nc\td\x01\x1b[2J\x7f", "a\\rb\\nc\\td\\x01\\x1B[2J\\x7F"},
        // C1 controls: NEL, CSI, the first and the last.
        {"x\xc2\x85y\xc2\x9b" "31m\xc2\x80\xc2\x9f", "x\\u{0085}y\\u{009B}31m\\u{0080}\\u{009F}"},
        // Just outside the C1 range: the no-break space stays.
        {"\xc2\xa0\xc2\x7f", "\xc2\xa0\\xC2\\x7F"},
        // The bidirectional formatting characters, each of them.
        {"\xd8\x9c", "\\u{061C}"},
        {"\xe2\x80\x8e\xe2\x80\x8f", "\\u{200E}\\u{200F}"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae",
         "\\u{202A}\\u{202B}\\u{202C}\\u{202D}\\u{202E}"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u{2066}\\u{2067}\\u{2068}\\u{2069}"},
        // "exe.txt" shown as "txt.exe" no more.
        {"tool\xe2\x80\xaetxt.exe", "tool\\u{202E}txt.exe"},
        // Their neighbours stay as they are.
        {"\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b",
         "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b"},
        // The line and paragraph separators end a line for some readers.
        {"a\xe2\x80\xa8" "b\xe2\x80\xa9", "a\\u{2028}b\\u{2029}"},
        // A byte of no valid sequence: a lone continuation, a cut sequence,
        // an overlong line feed, an encoded surrogate, beyond U+10FFFF.
        {"\x80", "\\x80"},
        {"\xe2\x80", "\\xE2\\x80"},
        {"\xe2\x80" "a", "\\xE2\\x80a"},
        {"\xc0\x8a", "\\xC0\\x8A"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"\xc2\n", "\\xC2\\n"},
        {"\xe9t\xe9", "\\xE9t\\xE9"},
    };
    for (const auto &c : cases) {
        size_t length = 0;
        char *line = formatTraceLine("trace: line ", c.text.c_str(), &length);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(std::string(line, length), "trace: line " + c.written + "\n") << c.written;
        free(line);
    }

    // In a name that is gone, too.
    Road road = {ROAD_DIRECT, nullptr, nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(lines(format(block({"A\xe2\x80\xae" "B=1"}), block({}), road, "t"))[0],
              "trace: unset A\\u{202E}B");
}

TEST(TraceText, TellsWhatEachValueOfTheVariableAsksFor)
{
    const struct {
        const char *value;
        TraceMode mode;
    } cases[] = {
        {nullptr, TRACE_OFF}, {"", TRACE_OFF},       {"1", TRACE_ON},     {"0", TRACE_ON},
        {"yes", TRACE_ON},    {" ", TRACE_ON},       {"dry", TRACE_DRY},  {"DRY", TRACE_DRY},
        {"Dry", TRACE_DRY},   {"dRy", TRACE_DRY},    {"dry ", TRACE_DRY}, {" \tdry", TRACE_DRY},
        {"\"dry\"", TRACE_DRY}, {"\"DRY \"", TRACE_DRY}, {"dryrun", TRACE_ON}, {"dr", TRACE_ON},
        {"d ry", TRACE_ON},   {"dry.", TRACE_ON},
    };
    for (const auto &c : cases)
        EXPECT_EQ(traceModeOf(c.value), c.mode) << (c.value ? c.value : "(unset)");
}

TEST(TraceText, ComparesNamesWithoutRegardToCaseWhateverTheOrder)
{
    Road road = {ROAD_DIRECT, nullptr, nullptr, nullptr, nullptr, nullptr};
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
    Road road = {ROAD_PROCESSOR, nullptr, nullptr, nullptr, nullptr, nullptr};
    std::string text = format(before + '\0', after + '\0', road, "t");
    EXPECT_EQ(text, expectedSet + expectedUnset +
                        "trace: file (none)\ntrace: road through the command processor\n"
                        "trace: line t\n");
}

} // namespace
