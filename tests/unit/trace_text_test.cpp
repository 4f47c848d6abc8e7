// The trace text: the variables a program set that changed, as it recorded
// them, the file, the road and the line.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <algorithm>

#include <string>
#include <vector>

#include "trace_text.h"

namespace {

// Frees what a record of the test's own holds and leaves it empty (the
// programs' record lives as long as they do).
void clearVariableRecord(VariableRecord *record)
{
    for (size_t i = 0; i < record->count; i++) {
        free(record->changes[i].name);
        free(record->changes[i].value);
        free(record->changes[i].before);
        free(record->changes[i].wide);
    }
    free(record->changes);
    *record = VariableRecord{nullptr, 0, 0, 0};
}

// A road as a trace sees it, with no place of a refusal.
Road roadOf(RoadKind kind, char *file, const char *application, char *commandLine,
            const char *reason, const char *unnamed)
{
    Road road;
    memset(&road, 0, sizeof road);
    road.kind = kind;
    road.file = file;
    road.application = application;
    road.commandLine = commandLine;
    road.reason = reason;
    road.unnamed = unnamed;
    return road;
}

// The record the programs keep of `assignments`, made one after another in
// an environment that began as `start` (NAME=value entries): each is noted
// with what its variable held just before, names without regard to case.
struct Recorded {
    VariableRecord record = {nullptr, 0, 0, 0};
    Recorded(const std::vector<std::string> &start, const std::vector<std::string> &assignments)
    {
        std::vector<std::string> environment = start;
        for (const std::string &assignment : assignments) {
            size_t name = assignmentNameLength(assignment.c_str());
            auto held = std::find_if(environment.begin(), environment.end(), [&](const std::string &e) {
                return assignmentNameLength(e.c_str()) == name
                    && strncasecmp(e.c_str(), assignment.c_str(), name) == 0;
            });
            std::string before = held == environment.end() ? "" : held->substr(name + 1);
            recordAssignment(&record, assignment.c_str(),
                             held == environment.end() ? nullptr : before.c_str());
            if (held != environment.end())
                environment.erase(held);
            if (assignment.size() > name + 1)
                environment.push_back(assignment);
        }
    }
    ~Recorded() { clearVariableRecord(&record); }
};

std::string format(const VariableRecord &record, const Road &road, const char *line)
{
    size_t length = 0;
    char *text = formatTrace(&record, &road, line, &traceUtf8Page, &length);
    EXPECT_NE(text, nullptr);
    if (!text)
        return "";
    std::string out(text, length);
    EXPECT_EQ(strlen(text), length);
    free(text);
    return out;
}

std::string format(const std::vector<std::string> &start, const std::vector<std::string> &assignments,
                   const Road &road, const char *line)
{
    Recorded recorded(start, assignments);
    return format(recorded.record, road, line);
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
    Road direct = roadOf(ROAD_DIRECT, file, file, nullptr, nullptr, nullptr);
    const std::vector<std::string> start = {"Path=C:\\a", "KEEP=1", "GONE=x", "case=a"};
    const std::vector<std::string> set = {"Path=C:\\z;C:\\a", "KEEP=1", "NEW=v=w", "GONE=",
                                          "CASE=a"};
    EXPECT_EQ(format(start, set, direct, "tool \"a\""),
              "trace: set Path=C:\\z;C:\\a\n"
              "trace: set NEW=v=w\n"
              "trace: unset GONE\n"
              "trace: file C:\\t\\tool.exe\n"
              "trace: road started directly\n"
              "trace: line tool \"a\"\n");

    Road refused = roadOf(ROAD_REFUSED, nullptr, nullptr, nullptr, "it holds '%'", nullptr);
    EXPECT_EQ(format({}, {}, refused, "\"zb \"%x%\"\""),
              "trace: file (none)\n"
              "trace: road refused: it holds '%'\n"
              "trace: line \"zb \"%x%\"\"\n");
    Road processor = roadOf(ROAD_PROCESSOR, file, "C:\\w\\cmd.exe", nullptr, nullptr, nullptr);
    EXPECT_NE(format({}, {}, processor, "x").find("road through the command processor"),
              std::string::npos);
    // Nothing found, and a name that cannot name a program, says which.
    Road missing = roadOf(ROAD_NOT_FOUND, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(lines(format({}, {}, missing, "x"))[1], "trace: road refused: no such program");
    Road device = roadOf(ROAD_NOT_FOUND, nullptr, nullptr, nullptr, nullptr, "it names a device");
    EXPECT_EQ(lines(format({}, {}, device, "nul.bat"))[1],
              "trace: road refused: no such program: it names a device");
}

TEST(TraceText, EscapesControlCharactersSoNoLineCanBeForged)
{
    char file[] = "C:\\t\\x\ry.exe";
    Road road = roadOf(ROAD_DIRECT, file, nullptr, nullptr, nullptr, nullptr);
    const std::string forged = "a\r\ntrace: file C:\\windows\\notepad.exe";
    const std::vector<std::string> start = {"KEEP=1", "GO\nNE=1"};
    const std::vector<std::string> set = {"KEEP=1", "V=" + forged, "N\tAME=\x01\x1f\x7f\x80",
                                          "GO\nNE="};
    std::string text = format(start, set, road, ("tool \"" + forged + "\"").c_str());
    EXPECT_EQ(lines(text),
              (std::vector<std::string>{
                  "trace: set V=a\\r\\ntrace: file C:\\windows\\notepad.exe",
                  "trace: set N\\tAME=\\x01\\x1F\\x7F\\x80",
                  "trace: unset GO\\nNE",
                  "trace: file C:\\t\\x\\ry.exe",
                  "trace: road started directly",
                  "trace: line tool \"a\\r\\ntrace: file C:\\windows\\notepad.exe\"",
              }));

    Road refused = roadOf(ROAD_REFUSED, nullptr, nullptr, nullptr, "why\nnot", nullptr);
    EXPECT_EQ(lines(format({}, {}, refused, "x"))[1], "trace: road refused: why\\nnot");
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
        // Just outside the C1 range: the no-break space, a space other than
        // U+0020, is escaped too; a cut sequence is bytes.
        {"\xc2\xa0\xc2\x7f", "\\u{00A0}\\xC2\\x7F"},
        // The bidirectional formatting characters, each of them.
        {"\xd8\x9c", "\\u{061C}"},
        {"\xe2\x80\x8e\xe2\x80\x8f", "\\u{200E}\\u{200F}"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae",
         "\\u{202A}\\u{202B}\\u{202C}\\u{202D}\\u{202E}"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "\\u{2066}\\u{2067}\\u{2068}\\u{2069}"},
        // "exe.txt" shown as "txt.exe" no more.
        {"tool\xe2\x80\xaetxt.exe", "tool\\u{202E}txt.exe"},
        // Their neighbours: the zero-width joiner and the narrow no-break
        // space are invisible, the others stay as they are.
        {"\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b",
         "\\u{200D}\\u{202F}\xe2\x81\xa5\xe2\x81\xaa\xd8\x9b"},
        // What shows as nothing or as a blank, with as many digits as the
        // character needs: rec\u{200B}.exe no more shows as rec.exe.
        {"rec\xe2\x80\x8b.exe", "rec\\u{200B}.exe"},
        {"\xef\xbb\xbf\xc2\xad\xe1\xa0\x8e\xe3\x85\xa4\xe3\x80\x80",
         "\\u{FEFF}\\u{00AD}\\u{180E}\\u{3164}\\u{3000}"},
        {"a\xf3\xa0\x81\xa1\xf3\xa0\x80\x81" "b", "a\\u{E0061}\\u{E0001}b"},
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
        char *line = formatTraceLine("trace: line ", c.text.c_str(), &traceUtf8Page, &length);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(std::string(line, length), "trace: line " + c.written + "\n") << c.written;
        free(line);
    }

    // In a name that is gone, too.
    Road road = roadOf(ROAD_DIRECT, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(lines(format({"A\xe2\x80\xae" "B=1"}, {"A\xe2\x80\xae" "B="}, road, "t"))[0],
              "trace: unset A\\u{202E}B");
}

// Which characters the trace writes escaped: every class at its edges, and
// the characters next to them that read as themselves.
TEST(TraceText, EscapesTheCharactersThatShowAsNothingOrAsOtherText)
{
    const struct {
        unsigned long first, last; // a run of code points, all escaped or none
        bool escaped;
    } cases[] = {
        {0x00, 0x1F, true},       {0x20, 0x7E, false},      {0x7F, 0x9F, true},
        {0xA0, 0xA0, true},       {0xA1, 0xAC, false},      {0xAD, 0xAD, true},
        {0xAE, 0x061B, false},    {0x061C, 0x061C, true},   {0x061D, 0x115E, false},
        {0x115F, 0x1160, true},   {0x1161, 0x180D, false},  {0x180E, 0x180E, true},
        {0x180F, 0x1FFF, false},  {0x2000, 0x200F, true},   {0x2010, 0x2027, false},
        {0x2028, 0x202F, true},   {0x2030, 0x205E, false},  {0x205F, 0x2064, true},
        {0x2065, 0x2065, false},  {0x2066, 0x2069, true},   {0x206A, 0x2FFF, false},
        {0x3000, 0x3000, true},   {0x3001, 0x3163, false},  {0x3164, 0x3164, true},
        {0x3165, 0xD7FF, false},  {0xD800, 0xDFFF, true},   {0xE000, 0xFEFE, false},
        {0xFEFF, 0xFEFF, true},   {0xFF00, 0xFF9F, false},  {0xFFA0, 0xFFA0, true},
        {0xFFA1, 0xFFF8, false},  {0xFFF9, 0xFFFB, true},   {0xFFFC, 0xE0000, false},
        {0xE0001, 0xE0001, true}, {0xE0002, 0xE001F, false}, {0xE0020, 0xE007F, true},
        {0xE0080, 0x10FFFF, false},
    };
    unsigned long next = 0;
    for (const auto &c : cases) {
        EXPECT_EQ(c.first, next) << "the table covers every code point once";
        for (unsigned long point = c.first; point <= c.last; point++)
            if ((traceEscapes(point) != 0) != c.escaped) {
                ADD_FAILURE() << std::hex << "U+" << point;
                break;
            }
        next = c.last + 1;
    }
    EXPECT_EQ(next, 0x110000ul);
}

// Two code pages of the tests' own, as the platform's conversion reads them:
// a single-byte one (Latin-1, but 0x80 holds nothing) and a double-byte one
// whose lead bytes are 0x81 to 0x9F, holding a few characters.
size_t readLatin(const char *text, size_t, unsigned long *c)
{
    unsigned char b = (unsigned char)text[0];
    if (b == 0x80)
        return 0;
    *c = b;
    return 1;
}

size_t writeLatin(unsigned long c, char *bytes)
{
    if (c >= 0x100 || c == 0x80)
        return 0;
    bytes[0] = (char)c;
    return 1;
}

const struct {
    const char *bytes;
    unsigned long character;
} doubleByteCharacters[] = {
    {"\x95\x5C", 0x8868}, {"\x83\x5E", 0x30BF}, {"\x81\x40", 0x3000}, {"\x83\x7C", 0x30DD},
};

size_t readDoubleByte(const char *text, size_t length, unsigned long *c)
{
    unsigned char b = (unsigned char)text[0];
    if (b < 0x81 || b > 0x9F)
        return 0;
    for (const auto &known : doubleByteCharacters)
        if (length >= 2 && text[0] == known.bytes[0] && text[1] == known.bytes[1]) {
            *c = known.character;
            return 2;
        }
    return 0;
}

size_t writeDoubleByte(unsigned long c, char *bytes)
{
    for (const auto &known : doubleByteCharacters)
        if (known.character == c) {
            memcpy(bytes, known.bytes, 2);
            return 2;
        }
    return c < 0x80 ? (bytes[0] = (char)c, 1) : 0;
}

const TraceCodePage latinPage = {readLatin, writeLatin};
const TraceCodePage doubleBytePage = {readDoubleByte, writeDoubleByte};

// The narrow text is read in the code page the program runs under: a
// character is escaped for what it is, whatever its bytes; what stays is
// written in the code page's own bytes.
TEST(TraceText, ReadsTheTextInItsCodePage)
{
    const struct {
        const TraceCodePage *page;
        std::string text;
        std::string written;
    } cases[] = {
        {&latinPage, "caf\xE9 \xB9\\", "caf\xE9 \xB9\\"},
        {&latinPage, "a\xA0" "b\xAD" "c", "a\\u{00A0}b\\u{00AD}c"},
        {&latinPage, "\x85\x9B\x80", "\\u{0085}\\u{009B}\\x80"},
        // A trail byte that is a backslash, a caret or a bar stays part of
        // its character.
        {&doubleBytePage, "\x95\x5C\\x \x83\x5E\x83\x7C", "\x95\x5C\\x \x83\x5E\x83\x7C"},
        {&doubleBytePage, "a\x81\x40" "b", "a\\u{3000}b"},
        // A lead byte without its trail byte begins nothing.
        {&doubleBytePage, "t\x95", "t\\x95"},
        {&doubleBytePage, "\x95\n\x95\x95\x5C", "\\x95\\n\\x95\x95\x5C"},
        // UTF-8's bytes are no characters here.
        {&doubleBytePage, "\xe2\x80\x8b", "\\xE2\\x80\\x8B"},
    };
    for (const auto &c : cases) {
        size_t length = 0;
        char *line = formatTraceLine("trace: line ", c.text.c_str(), c.page, &length);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(std::string(line, length), "trace: line " + c.written + "\n") << c.written;
        free(line);
    }
}

// A value set in the wide form shows as the child gets it: a lone surrogate
// as itself, never as the replacement character its narrow form holds, and
// a character the code page has no bytes for escaped.
TEST(TraceText, AWideValueShowsExactly)
{
    const struct {
        const TraceCodePage *page;
        std::u16string value;
        std::string shown;
    } cases[] = {
        {&traceUtf8Page, u"C:\\a;\xD800;b\xDC00", "C:\\a;\\u{D800};b\\u{DC00}"},
        {&traceUtf8Page, u"\U0001F600\xDBFF", "\xf0\x9f\x98\x80\\u{DBFF}"},
        {&traceUtf8Page, u"x\x200B\x2060\U000E0061\r", "x\\u{200B}\\u{2060}\\u{E0061}\\r"},
        {&traceUtf8Page, u"caf\xE9", "caf\xc3\xa9"},
        {&latinPage, u"caf\xE9\xA0\x8868", "caf\xE9\\u{00A0}\\u{8868}"},
        {&latinPage, u"\U0010FFFD", "\\u{10FFFD}"},
        {&doubleBytePage, u"\x8868\\\xE9", "\x95\x5C\\\\u{00E9}"},
    };
    Road road = roadOf(ROAD_DIRECT, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const auto &c : cases) {
        VariableRecord record = {nullptr, 0, 0, 0};
        recordWideAssignment(&record, "PATH=narrow", c.value.c_str(), "before");
        size_t length = 0;
        char *text = formatTrace(&record, &road, "t", c.page, &length);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(lines(std::string(text, length))[0], "trace: set PATH=" + c.shown) << c.shown;
        free(text);
        clearVariableRecord(&record);
    }

    // Set again in the narrow form, it shows that value.
    VariableRecord record = {nullptr, 0, 0, 0};
    recordWideAssignment(&record, "PATH=a\xef\xbf\xbd", u"a\xD800", nullptr);
    recordAssignment(&record, "Path=b", nullptr);
    EXPECT_EQ(lines(format(record, road, "t"))[0], "trace: set Path=b");
    recordWideAssignment(&record, "PATH=", u"", nullptr);
    EXPECT_EQ(lines(format(record, road, "t"))[0], "trace: file (none)");
    clearVariableRecord(&record);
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
    Road road = roadOf(ROAD_DIRECT, nullptr, nullptr, nullptr, nullptr, nullptr);
    const std::vector<std::string> start = {"b=1", "A=1", "c=1", "Z=9"};
    const std::vector<std::string> set = {"C=2", "a=1", "z=", "new=1", "B=1"};
    EXPECT_EQ(format(start, set, road, "t"),
              "trace: set C=2\n"
              "trace: unset z\n"
              "trace: set new=1\n"
              "trace: file (none)\n"
              "trace: road started directly\n"
              "trace: line t\n");
}

TEST(TraceText, ManyVariablesKeepTheOrderTheyWereSetIn)
{
    // 3,000 variables set in reverse order of their names, every third one
    // changed, every fifth one removed; then every seventh one set again,
    // which shows once, in its first place, with its last value.
    std::vector<std::string> start;
    std::vector<std::string> set;
    std::string expected;
    for (int i = 2999; i >= 0; i--) {
        std::string name = "V" + std::to_string(i);
        std::string spelt = i % 2 ? name : "v" + name.substr(1);
        start.push_back(name + "=x");
        if (i % 5 == 0) {
            set.push_back(spelt + "=");
            if (i % 7 != 0)
                expected += "trace: unset " + spelt + "\n";
            else
                expected += "trace: set " + name + "=z\n";
            continue;
        }
        set.push_back(spelt + "=" + (i % 3 == 0 ? "y" : "x"));
        if (i % 7 == 0)
            expected += "trace: set " + name + "=z\n";
        else if (i % 3 == 0)
            expected += "trace: set " + spelt + "=y\n";
    }
    for (int i = 2999; i >= 0; i--)
        if (i % 7 == 0)
            set.push_back("V" + std::to_string(i) + "=z");
    Road road = roadOf(ROAD_PROCESSOR, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(format(start, set, road, "t"),
              expected + "trace: file (none)\ntrace: road through the command processor\n"
                         "trace: line t\n");
}

// What a variable set more than once, or set as it already was, shows: one
// line with how it ends, or none when it ends as it began.
TEST(TraceText, AVariableShowsHowItEndsOnce)
{
    const struct {
        std::vector<std::string> start;
        std::vector<std::string> set;
        std::vector<std::string> shown;
    } cases[] = {
        {{"A=1"}, {"A=1"}, {}},
        {{}, {"A=1", "A=2"}, {"trace: set A=2"}},
        {{"A=1"}, {"A=2", "A=1"}, {}},
        {{"A=1"}, {"A=", "A=1"}, {}},
        {{"A=1"}, {"A=", "a=1"}, {}},
        {{}, {"A=1", "A="}, {}},
        {{}, {"A="}, {}},
        {{"A=1"}, {"A=2", "A="}, {"trace: unset A"}},
        {{"A=1"}, {"A=", "A=2"}, {"trace: set A=2"}},
        // Values are compared as they are: letter case counts.
        {{"A=x"}, {"a=X"}, {"trace: set a=X"}},
        // Set, then set again after another: the first place stands.
        {{}, {"A=1", "B=1", "a=3"}, {"trace: set a=3", "trace: set B=1"}},
        // An empty value the program was given is still a value: removing
        // it shows.
        {{"A="}, {"A="}, {"trace: unset A"}},
    };
    Road road = roadOf(ROAD_DIRECT, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const auto &c : cases) {
        std::vector<std::string> expected = c.shown;
        expected.insert(expected.end(), {"trace: file (none)", "trace: road started directly",
                                         "trace: line t"});
        std::string label;
        for (const std::string &assignment : c.set)
            label += assignment + " ";
        EXPECT_EQ(lines(format(c.start, c.set, road, "t")), expected) << label;
    }
}

// A record that lost an assignment for want of storage would tell less than
// what was set: it gives no trace at all.
TEST(TraceText, ARecordThatRanOutOfStorageGivesNoText)
{
    Recorded recorded({}, {"A=1"});
    recorded.record.failed = 1;
    Road road = roadOf(ROAD_DIRECT, nullptr, nullptr, nullptr, nullptr, nullptr);
    size_t length = 0;
    EXPECT_EQ(formatTrace(&recorded.record, &road, "t", &traceUtf8Page, &length), nullptr);
}

struct LibraryRunCase {
    const char *name;
    std::vector<std::string> start, set; // as for Recorded
    std::vector<std::string> vector;
    std::vector<std::string> expected;
};

// A run in this process starts no child: the variables as for a child, then
// the vector, each entry one line however it is made.
TEST(TraceText, ALibraryRunListsWhatChangedThenItsVector)
{
    const LibraryRunCase cases[] = {
        {"nothing set", {}, {}, {"C:\\Zylterm.exe", "-e", "1"},
         {"trace: library run", "trace: argument C:\\Zylterm.exe", "trace: argument -e",
          "trace: argument 1"}},
        {"set and removed", {"GONE=1"}, {"ZYL_DEFAULT_PACKAGES=a,b", "GONE="}, {"x"},
         {"trace: set ZYL_DEFAULT_PACKAGES=a,b", "trace: unset GONE", "trace: library run",
          "trace: argument x"}},
        {"set as it was", {"P=a"}, {"P=a"}, {"x"}, {"trace: library run", "trace: argument x"}},
        {"no vector", {}, {"P=a"}, {}, {"trace: set P=a", "trace: library run"}},
        {"an entry cannot forge a line", {}, {}, {"a\r\ntrace: set X=1", "", "\xe2\x80\x8b"},
         {"trace: library run", "trace: argument a\\r\\ntrace: set X=1", "trace: argument ",
          "trace: argument \\u{200B}"}},
    };
    for (const LibraryRunCase &c : cases) {
        Recorded recorded(c.start, c.set);
        std::vector<char *> vector;
        for (const std::string &entry : c.vector)
            vector.push_back(const_cast<char *>(entry.c_str()));
        size_t length = 0;
        char *text = formatLibraryRunTrace(&recorded.record, (int)vector.size(), vector.data(),
                                           &traceUtf8Page, &length);
        ASSERT_NE(text, nullptr) << c.name;
        EXPECT_EQ(lines(std::string(text, length)), c.expected) << c.name;
        free(text);
    }
    // As for a child: a record that ran out of storage gives no text.
    Recorded recorded({}, {"A=1"});
    recorded.record.failed = 1;
    char entry[] = "x";
    char *vector[] = {entry};
    size_t length = 0;
    EXPECT_EQ(formatLibraryRunTrace(&recorded.record, 1, vector, &traceUtf8Page, &length), nullptr);
}

// A name is what stands before the first '=' after the first character;
// the record knows it without regard to case, removed or not.
TEST(TraceText, TheRecordKnowsEachNameWithoutRegardToCase)
{
    EXPECT_EQ(assignmentNameLength("NAME=v=w"), 4u);
    EXPECT_EQ(assignmentNameLength("=C:=C:\\w"), 3u);
    EXPECT_EQ(assignmentNameLength("NAME"), 4u);
    EXPECT_EQ(assignmentNameLength(""), 0u);
    Recorded recorded({"GONE=1"}, {"Path=x", "GONE="});
    for (const char *held : {"Path=y", "PATH=", "path", "gone=2"})
        EXPECT_TRUE(recordHoldsName(&recorded.record, held)) << held;
    for (const char *other : {"Pat=x", "PATHS=x", "P=", "GON=1", "=C:=x"})
        EXPECT_FALSE(recordHoldsName(&recorded.record, other)) << other;
}

} // namespace
