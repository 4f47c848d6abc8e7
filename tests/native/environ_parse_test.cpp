// The pure work of the environment file reader against a table
// environment. Portable: built natively (sanitized) and for Windows.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "environ_cases.h"
#include "environ_parse.h"
#include "memory_host.h"
#include "repeated.h"

namespace {

void presetCaseEnvironment(MemoryHost &memory)
{
    for (const EnvironVariable &v : environCaseVariables)
        memory.environment[v.name] = v.value;
}

TEST(EnvironParse, EachLineOfTheTable)
{
    for (const EnvironCase &c : environCases) {
        MemoryHost memory;
        presetCaseEnvironment(memory);
        if (c.preset)
            memory.environment[c.name] = c.preset;
        MemoryRun run = readFromMemory(memory, std::string(c.line) + "\n");
        EXPECT_EQ(run.status, ENVIRON_OK) << c.line;
        EXPECT_FALSE(run.report.invalid) << c.line;
        EXPECT_TRUE(memory.errorLines.empty()) << c.line;
        auto found = memory.environment.find(c.name);
        if (c.expected) {
            ASSERT_NE(found, memory.environment.end()) << c.line;
            EXPECT_EQ(found->second, c.expected) << c.line;
        } else {
            EXPECT_EQ(found, memory.environment.end()) << c.line;
        }
    }
}

TEST(EnvironParse, ClassifiesLines)
{
    struct {
        const char *line;
        int overLong;
        EnvironLineKind kind;
    } cases[] = {
        {"", 0, ENVIRON_LINE_SKIP},         {"#x", 0, ENVIRON_LINE_SKIP},
        {"#x=1", 1, ENVIRON_LINE_SKIP},     {"a#=1", 0, ENVIRON_LINE_ASSIGNMENT},
        {"no equals", 0, ENVIRON_LINE_INVALID}, {"A=1", 1, ENVIRON_LINE_INVALID},
        {"=", 0, ENVIRON_LINE_ASSIGNMENT},
    };
    for (const auto &c : cases)
        EXPECT_EQ(classifyEnvironLine(c.line, c.overLong), c.kind) << c.line;
}

TEST(EnvironParse, LaterLinesSeeEarlierOnesInFileOrder)
{
    MemoryHost memory;
    readFromMemory(memory, "A=1\r\nB=${A}2\n\n  # comment\nA=3\nC=${A}${B}");
    EXPECT_EQ(memory.environment["B"], "12");
    EXPECT_EQ(memory.environment["C"], "312");
    ASSERT_EQ(memory.assignments.size(), 4u);
    EXPECT_EQ(memory.assignments[0], "A=1");
    EXPECT_EQ(memory.assignments[3], "C=312");
}

TEST(EnvironParse, QuoteWalk)
{
    struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"", ""},           {"'", ""},           {"\"", ""},         {"\\", ""},
        {"\\\\", "\\"},     {"\\\\\\", "\\\\"},  {"a\\\nb", "ab"},   {"a\\\\\nb", "a\\b"},
        {"'a\\nb'", "a\\nb"}, {"\"a'b\"c", "a'bc"}, {"'a\"b", "a\"b"}, {"\\'a'", "'a"},
        {"''''", ""},       {"'\\''", "'"},      {"x'", "x"},        {"'x", "x"},
    };
    for (const auto &c : cases) {
        std::string out(strlen(c.in) + 1, '?');
        size_t n = unquoteEnvironValue(c.in, &out[0]);
        EXPECT_EQ(std::string(out.c_str()), c.out) << c.in;
        EXPECT_EQ(n, strlen(c.out)) << c.in;
    }
}

std::string expanded(MemoryHost &memory, const std::string &value, long *length)
{
    static char out[ENVIRON_EXPANSION_MAX + 1];
    *length = expandEnvironValue(value.c_str(), &memory.host, out);
    return *length >= 0 ? std::string(out) : std::string();
}

TEST(EnvironParse, ExpansionHoldsExactly99999Characters)
{
    MemoryHost memory;
    memory.environment["V"] = std::string(50000, 'v');
    long length = 0;
    EXPECT_EQ(expanded(memory, "${V}" + std::string(49999, 't'), &length).size(), 99999u);
    EXPECT_EQ(length, 99999);
    expanded(memory, "${V}" + std::string(50000, 't'), &length);
    EXPECT_EQ(length, ENVIRON_TOO_LONG);
    expanded(memory, "${V}${V}", &length);
    EXPECT_EQ(length, ENVIRON_TOO_LONG);
    memory.environment["W"] = std::string(49999, 'w');
    expanded(memory, "${V}${W}", &length);
    EXPECT_EQ(length, 99999);
}

TEST(EnvironParse, TooLongAnExpansionFallsBackToTheValueAsWritten)
{
    MemoryHost memory;
    memory.environment["V"] = std::string(50000, 'v');
    memory.environment["W"] = std::string(50000, 'w');
    readFromMemory(memory, "A='${V}'${W}\nB=${V}${V}${U-x}\n");
    EXPECT_EQ(memory.environment["A"], "${V}${W}");
    EXPECT_EQ(memory.environment["B"], "${V}${V}${U-x}");
}

TEST(EnvironParse, DeepNestingNeedsNoStack)
{
    MemoryHost memory;
    memory.environment["X"] = "val";
    std::string value;
    for (int i = 0; i < 15000; i++)
        value += "${U-";
    value += "${X}" + std::string(15000, '}');
    // Thirty thousand open braces that the one '}' cannot close: literal
    // (and short enough for a child to receive).
    std::string unclosed = "${" + std::string(30000, '{') + "X}";
    readFromMemory(memory, "A=" + value + "\nB=" + unclosed + "\n");
    EXPECT_EQ(memory.environment["A"], "val");
    EXPECT_EQ(memory.environment["B"], unclosed);
}

TEST(EnvironParse, LineOf99998CharactersIsReadOneMoreIsOverLong)
{
    MemoryHost memory;
    std::string fits = "A=1" + std::string(99995, ' ');
    std::string over = "C=1" + std::string(99996, ' ');
    MemoryRun run = readFromMemory(memory, fits + "\nB=2\n" + over + "\nD=4\n", "f");
    EXPECT_EQ(memory.environment["A"], "1");
    EXPECT_EQ(memory.environment["B"], "2");
    EXPECT_EQ(memory.environment.count("C"), 0u);
    EXPECT_EQ(memory.environment["D"], "4");
    EXPECT_EQ(std::string(run.report.text),
              "\n   File f contains invalid line(s)\n      C=1 (too long)\n   They were ignored\n");
}

TEST(EnvironParse, OverLongLineIsListedHeadTruncatedTooLongAndItsRestDiscarded)
{
    MemoryHost memory;
    std::string line = "A=" + std::string(100000, 'y') + "B=2 " + std::string(150000, 'z');
    MemoryRun run = readFromMemory(memory, line + "\nNEXT=1\n", "f");
    EXPECT_EQ(memory.environment.count("A"), 0u);
    EXPECT_EQ(memory.environment.count("B"), 0u);
    EXPECT_EQ(memory.environment["NEXT"], "1");
    EXPECT_EQ(std::string(run.report.text), "\n   File f contains invalid line(s)\n      A=" +
                                                std::string(43, 'y') +
                                                "[... truncated] (too long)\n   They were ignored\n");
}

TEST(EnvironParse, OverLongCommentOrBlankIsDiscardedWhole)
{
    MemoryHost memory;
    MemoryRun run = readFromMemory(memory, "#" + std::string(99998, 'c') + "A=1\n" +
                                               std::string(120000, ' ') + "B=2\nC=3");
    EXPECT_FALSE(run.report.invalid);
    EXPECT_EQ(memory.environment.count("A"), 0u);
    EXPECT_EQ(memory.environment.count("B"), 0u);
    EXPECT_EQ(memory.environment["C"], "3");
}

TEST(EnvironParse, OverLongLastLineWithoutLineFeed)
{
    // The quote walk takes the quotes away: a line that was read leaves "ok".
    MemoryHost memory;
    MemoryRun run = readFromMemory(memory, "A=ok" + std::string(99995, '\''), "f");
    EXPECT_TRUE(run.report.invalid);
    EXPECT_EQ(memory.environment.count("A"), 0u);
    MemoryHost shorter;
    run = readFromMemory(shorter, "A=ok" + std::string(99994, '\''));
    EXPECT_FALSE(run.report.invalid);
    EXPECT_EQ(shorter.environment["A"], "ok");
}

TEST(EnvironParse, NulByteDoesNotMakeALineOverLong)
{
    MemoryHost memory;
    MemoryRun run = readFromMemory(memory, std::string("A=1\0junk\nB=2\n", 13));
    EXPECT_FALSE(run.report.invalid);
    EXPECT_EQ(memory.environment["A"], "1");
    EXPECT_EQ(memory.environment["B"], "2");
}

TEST(EnvironParse, ReportOfTwoInvalidLines)
{
    MemoryHost memory;
    MemoryRun run = readFromMemory(
        memory, "A=1\nthis line has no equals sign\n  another bad one  \nB=2\n", "C:/z/env");
    EXPECT_EQ(memory.environment["A"], "1");
    EXPECT_EQ(memory.environment["B"], "2");
    EXPECT_EQ(std::string(run.report.text), "\n   File C:/z/env contains invalid line(s)"
                                            "\n      this line has no equals sign"
                                            "\n      another bad one"
                                            "\n   They were ignored\n");
}

TEST(EnvironParse, LinesThatCannotBeReadAsWrittenAreListedAndNotSet)
{
    struct {
        const char *what;
        std::string file;
        std::map<std::string, std::string> set; // what the run leaves set
        std::string listed;                     // the report's lines, "" for none
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFNAME=1\nB=2\n", {{"NAME", "1"}, {"B", "2"}}, ""},
        {"byte-order mark alone on its line", "\xEF\xBB\xBF\nA=1\n", {{"A", "1"}}, ""},
        {"byte-order mark later on", "A=1\n\xEF\xBB\xBF" "B=2\n",
         {{"A", "1"}, {"\xEF\xBB\xBF" "B", "2"}}, ""},
        {"Latin-1 value", "LATIN=C:\\\\Biblioth\xE8que\nB=2\n", {{"B", "2"}},
         "\n      LATIN=C:\\\\Biblioth\\xE8que (bytes not valid in the code page)"},
        {"surrogate written out", "S=a\xED\xA0\x80z\n", {},
         "\n      S=a\\xED\\xA0\\x80z (bytes not valid in the code page)"},
        {"no equals sign and not UTF-8", "caf\xE9\n", {},
         "\n      caf\\xE9 (bytes not valid in the code page)"},
        {"UTF-8 value", "A=caf\xC3\xA9\n", {{"A", "caf\xC3\xA9"}}, ""},
        {"comment not UTF-8", "# caf\xE9\nA=1\n", {{"A", "1"}}, ""},
        {"CR line ends", "A=1\rB=2\rC=3\r", {},
         "\n      A=1\\rB=2\\rC=3 (a carriage return inside the line)"},
        {"CR line ends after a comment", "# c\rA=1\r", {},
         "\n      # c\\rA=1 (a carriage return inside the line)"},
        {"CR inside and not UTF-8", "A=\xE8\rB=2\n", {},
         "\n      A=\\xE8\\rB=2 (a carriage return inside the line)"},
        {"CR LF line ends", "A=1\r\nB=2\r\n", {{"A", "1"}, {"B", "2"}}, ""},
        {"a bare CR among good lines", "A=1\nX=a\rb\nB=2\n", {{"A", "1"}, {"B", "2"}},
         "\n      X=a\\rb (a carriage return inside the line)"},
    };
    for (const auto &c : cases) {
        MemoryHost memory;
        MemoryRun run = readFromMemory(memory, c.file, "f");
        EXPECT_EQ(memory.environment, c.set) << c.what;
        std::string expected = c.listed.empty() ? ""
            : "\n   File f contains invalid line(s)" + c.listed + "\n   They were ignored\n";
        EXPECT_EQ(std::string(run.report.text), expected) << c.what;
    }
}

// A Ctrl-Z with nothing after it but Ctrl-Z, CR and LF bytes ends the file
// as old editors meant; any other cuts nothing: its line is listed, and the
// lines after it are read.
TEST(EnvironParse, ACtrlZEndsTheFileOnlyWhereNothingFollows)
{
    struct {
        const char *what;
        std::string file;
        std::map<std::string, std::string> set;
        std::string listed;
    } cases[] = {
        {"at the end of the last line", "A=1\nB=2\x1A", {{"A", "1"}, {"B", "2"}}, ""},
        {"on a last line of its own", "A=1\n\x1A", {{"A", "1"}}, ""},
        {"then more Ctrl-Z, CR and LF", "A=1\x1A\x1A\r\n\x1A\n\r\n", {{"A", "1"}}, ""},
        {"after CR LF lines", "A=1\r\nB=2\r\n\x1A\r\n", {{"A", "1"}, {"B", "2"}}, ""},
        {"after a byte-order mark", "\xEF\xBB\xBF\x1A", {}, ""},
        {"before the last line's own value ends", "A=x\x1A", {{"A", "x"}}, ""},
        {"inside a line", "A=1\nB=2\x1A" "C=3\nD=4\n", {{"A", "1"}, {"D", "4"}},
         "\n      B=2\\x1AC=3 (a Ctrl-Z inside the line)"},
        {"at the end of a line with more after it", "A=1\x1A\nB=2\n", {{"B", "2"}},
         "\n      A=1\\x1A (a Ctrl-Z inside the line)"},
        {"on a line of its own with more after it", "A=1\n\x1A\r\nB=2\n", {{"A", "1"}, {"B", "2"}},
         "\n      \\x1A (a Ctrl-Z inside the line)"},
        {"followed by a blank", "A=1\x1A \n", {}, "\n      A=1\\x1A (a Ctrl-Z inside the line)"},
        {"in a comment", "# old\x1Anote\nB=2\n", {{"B", "2"}},
         "\n      # old\\x1Anote (a Ctrl-Z inside the line)"},
        {"in quotes", "A='x\x1Ay'\nB=2\n", {{"B", "2"}},
         "\n      A='x\\x1Ay' (a Ctrl-Z inside the line)"},
        {"with bytes not valid in the code page", "A=caf\xE9\x1A\nB=2\n", {{"B", "2"}},
         "\n      A=caf\\xE9\\x1A (a Ctrl-Z inside the line)"},
        {"two lines holding one", "A=\x1A" "1\nB=\x1A" "2\nC=3\n", {{"C", "3"}},
         "\n      A=\\x1A1 (a Ctrl-Z inside the line)\n      B=\\x1A2 (a Ctrl-Z inside the line)"},
    };
    for (const auto &c : cases) {
        MemoryHost memory;
        MemoryRun run = readFromMemory(memory, c.file, "f");
        EXPECT_EQ(memory.environment, c.set) << c.what;
        std::string expected = c.listed.empty() ? ""
            : "\n   File f contains invalid line(s)" + c.listed + "\n   They were ignored\n";
        EXPECT_EQ(std::string(run.report.text), expected) << c.what;
    }
}

TEST(EnvironParse, ACodePageOfItsOwnDecidesWhatIsText)
{
    // The host's rule replaces UTF-8's: here every byte is text but 0x81.
    MemoryHost memory;
    memory.host.validText = [](void *, const char *text, size_t length) {
        return memchr(text, 0x81, length) ? 0 : 1;
    };
    MemoryRun run = readFromMemory(memory, "A=Biblioth\xE8que\nB=x\x81y\n", "f");
    EXPECT_EQ(memory.environment, (std::map<std::string, std::string>{{"A", "Biblioth\xE8que"}}));
    EXPECT_EQ(std::string(run.report.text),
              "\n   File f contains invalid line(s)"
              "\n      B=x\\x81y (bytes not valid in the code page)"
              "\n   They were ignored\n");
}

TEST(EnvironParse, ALineReferringToAnUnreadableVariableIsListedAndNotSet)
{
    // BAD is set but cannot be read exactly: neither a default nor its
    // replaced text stands in for it.
    MemoryHost memory;
    memory.environment["X"] = "x";
    memory.host.lookup = [](void *context, const char *name) -> const char * {
        if (strcmp(name, "BAD") == 0)
            return environUnreadable;
        MemoryHost &m = *(MemoryHost *)context;
        auto found = m.environment.find(name);
        return found == m.environment.end() ? nullptr : found->second.c_str();
    };
    MemoryRun run = readFromMemory(memory,
                                   "P=${BAD};C:\\x\nD=${BAD-d}\nE=${BAD:-e}\nF=${U-${BAD}}\n"
                                   "G=${X}${U-g}\nH=plain\n",
                                   "f");
    EXPECT_EQ(memory.environment,
              (std::map<std::string, std::string>{{"X", "x"}, {"G", "xg"}, {"H", "plain"}}));
    EXPECT_EQ(std::string(run.report.text),
              "\n   File f contains invalid line(s)"
              "\n      P=${BAD};C:\\x (refers to a variable that cannot be read exactly)"
              "\n      D=${BAD-d} (refers to a variable that cannot be read exactly)"
              "\n      E=${BAD:-e} (refers to a variable that cannot be read exactly)"
              "\n      F=${U-${BAD}} (refers to a variable that cannot be read exactly)"
              "\n   They were ignored\n");
}

TEST(EnvironParse, ReportKeepsRoomForItsClosingText)
{
    std::string path(25, 'p');
    std::string file;
    for (int i = 0; i < 40; i++) {
        std::string line = "line " + std::to_string(i) + " ";
        file += line + std::string(70 - line.size(), 'x') + "\n";
    }
    MemoryHost memory;
    MemoryRun run = readFromMemory(memory, file, path.c_str());
    std::string report = run.report.text;
    std::string expected = "\n   File " + path + " contains invalid line(s)";
    for (int i = 0; i < 25; i++) {
        std::string line = "line " + std::to_string(i) + " ";
        expected += "\n      " + line + std::string(70 - line.size(), 'x');
    }
    expected += "\n   They were ignored\n";
    EXPECT_EQ(report, expected);
    EXPECT_EQ(run.report.length, report.size());
}

TEST(EnvironParse, ReportThresholdsHoldAtTheirEdges)
{
    // The opening takes 34 + p characters for a path of p; then a line of n
    // is listed whole while p + n <= 1984, as its head while p <= 1924;
    // " (too long)" follows while p + n <= 1973 (whole) or p <= 1913 (head).
    for (size_t p : {1900u, 1913u, 1914u, 1924u, 1925u, 1940u, 1973u, 1974u, 1983u, 1984u,
                     1985u, 1991u, 1992u, 2013u, 2014u, 2100u}) {
        std::string path(p, 'p');
        std::string opening = ("\n   File " + path + " contains invalid line(s)").substr(0, 2047);
        for (int overLong : {0, 1}) {
            for (size_t n : {1u, 11u, 45u, 60u, 100u}) {
                std::string line(n, 'l');
                std::string listing;
                if (p + n <= 1984)
                    listing = "\n      " + line;
                else if (p <= 1924)
                    listing = "\n      " + line.substr(0, 45) + "[... truncated]";
                if (overLong && !listing.empty() &&
                    opening.size() + listing.size() + 33 <= 2047)
                    listing += " (too long)";
                std::string closing =
                    opening.size() + listing.size() + 22 <= 2047 ? "\n   They were ignored\n" : "";
                EnvironReport report;
                startEnvironReport(&report);
                addEnvironInvalidLine(&report, path.c_str(), line.c_str(), overLong);
                EXPECT_EQ(std::string(report.text), opening + listing) << p << " " << n;
                finishEnvironReport(&report);
                EXPECT_EQ(std::string(report.text), opening + listing + closing) << p << " " << n;
                EXPECT_EQ(report.length, strlen(report.text));
            }
        }
    }
}

// One report line by line: the opening for a path of p characters, then a
// line of n characters listed whole, as its head or not at all, " (too long)"
// or not, and the closing text or not.
enum Listing { WHOLE, HEAD, NONE };

struct ThresholdCase {
    const char *threshold;
    size_t pathLength, lineLength;
    int overLong;
    Listing listing;
    bool tooLong, closing;
};

TEST(EnvironParse, EachReportThresholdHasACaseOnEachSide)
{
    // The opening is 34 + p characters (L). Whole: L + n + 29 <= 2047, so
    // p + n <= 1984. Head: L + 89 <= 2047, so p <= 1924. " (too long)":
    // 33 more after a whole listing (p + n <= 1973) or a head (p <= 1913).
    // Closing: L + 22 <= 2047 with nothing listed, so p <= 1991. The
    // opening itself is cut at 2,047 characters (p > 2013).
    const ThresholdCase cases[] = {
        {"29", 1000, 984, 0, WHOLE, false, true},  {"29", 1000, 985, 0, HEAD, false, true},
        {"29", 1924, 60, 0, WHOLE, false, true},   {"29", 1924, 61, 0, HEAD, false, true},
        {"89", 1924, 100, 0, HEAD, false, true},   {"89", 1925, 100, 0, NONE, false, true},
        {"33", 1000, 973, 1, WHOLE, true, true},   {"33", 1000, 974, 1, WHOLE, false, true},
        {"33", 1913, 100, 1, HEAD, true, true},    {"33", 1914, 100, 1, HEAD, false, true},
        {"22", 1991, 100, 0, NONE, false, true},   {"22", 1992, 100, 0, NONE, false, false},
        {"2047", 2013, 1, 0, NONE, false, false},  {"2047", 2014, 1, 0, NONE, false, false},
    };
    for (const ThresholdCase &c : cases) {
        std::string path(c.pathLength, 'p');
        std::string line(c.lineLength, 'l');
        std::string expected = ("\n   File " + path + " contains invalid line(s)").substr(0, 2047);
        if (c.listing == WHOLE)
            expected += "\n      " + line;
        else if (c.listing == HEAD)
            expected += "\n      " + line.substr(0, 45) + "[... truncated]";
        if (c.tooLong)
            expected += " (too long)";
        if (c.closing)
            expected += "\n   They were ignored\n";
        EnvironReport report;
        startEnvironReport(&report);
        addEnvironInvalidLine(&report, path.c_str(), line.c_str(), c.overLong);
        finishEnvironReport(&report);
        EXPECT_EQ(std::string(report.text), expected)
            << "threshold " << c.threshold << ", path " << c.pathLength << ", line " << c.lineLength;
        EXPECT_LE(report.length, 2047u);
    }
}

TEST(EnvironParse, NulCrOrLfAtTheLineLengthEdge)
{
    // "A=1", blanks, then the byte at offset `at`, "B=2\n", "C=3\n". A line
    // feed at 99,998 ends a line of 99,998 characters, which is read; at
    // 99,999 or later the line is over-long and its rest, through that line
    // feed, is discarded. A NUL or a carriage return leaves the line feed
    // after "B=2": the line is over-long wherever they stand.
    for (size_t at : {99998u, 99999u, 100000u, 100001u}) {
        for (char c : {'\0', '\r', '\n'}) {
            std::string file = "A=1" + std::string(at - 3, ' ') + c + "B=2\nC=3\n";
            MemoryHost memory;
            MemoryRun run = readFromMemory(memory, file, "f");
            bool read = c == '\n' && at == 99998;
            std::string where = "byte " + std::to_string((int)c) + " at " + std::to_string(at);
            EXPECT_EQ(std::string(run.report.text),
                      read ? "" : "\n   File f contains invalid line(s)\n      A=1 (too long)"
                                  "\n   They were ignored\n")
                << where;
            EXPECT_EQ(memory.environment.count("A"), read ? 1u : 0u) << where;
            EXPECT_EQ(memory.environment.count("B"), c == '\n' ? 1u : 0u) << where;
            EXPECT_EQ(memory.environment["C"], "3") << where;
        }
    }
}

TEST(EnvironParse, EachAssignmentTakesEffectAtOnceInFileOrder)
{
    MemoryHost memory;
    readFromMemory(memory, "A=1\nB=${A}2\nA=3\nC=${A}${B}\nQ=x\nQ=''\nR=${Q-unset}\nA1=1\n"
                           "B1=2\nA1=''\nA1=3\n");
    EXPECT_EQ(memory.assignments,
              (std::vector<std::string>{"A=1", "B=12", "A=3", "C=312", "Q=x", "Q=", "R=unset",
                                        "A1=1", "B1=2", "A1=", "A1=3"}));
    EXPECT_EQ(memory.environment.count("Q"), 0u);
    EXPECT_EQ(memory.environment["R"], "unset");
}

TEST(EnvironParse, ARefusedAssignmentIsReportedEachTimeAndLeavesTheOldValue)
{
    MemoryHost memory;
    memory.refused.insert("BAD");
    memory.environment["BAD"] = "old";
    readFromMemory(memory, "BAD=1\nR1=${BAD}\nBAD=3\nR2=${BAD}\n");
    EXPECT_EQ(memory.errorLines,
              (std::vector<std::string>{"Problem in setting variable 'BAD' in Zylenviron",
                                        "Problem in setting variable 'BAD' in Zylenviron"}));
    EXPECT_EQ(memory.environment["R1"], "old");
    EXPECT_EQ(memory.environment["R2"], "old");
}

TEST(EnvironParse, AValueNoChildCouldReceiveIsListedAndNotSet)
{
    // 32,766 UTF-16 units reach a child intact, 32,767 do not. The quote
    // walk comes first: it is the processed value that counts. A 4-byte
    // character is two units, a 3-byte one a single unit.
    std::string fits(32766, 'a'), over(32767, 'b');
    std::string pairs, pairsOver, wide;
    for (int i = 0; i < 16383; i++)
        pairs += "\xF0\x9F\x98\x80";
    pairsOver = pairs + "\xF0\x9F\x98\x80";
    for (int i = 0; i < 32766; i++)
        wide += "\xE4\xB8\xAD";
    MemoryHost memory;
    memory.environment["OVER"] = "old";
    MemoryRun run = readFromMemory(memory,
                                   "FITS='" + fits + "'\nOVER=" + over + "\nR1=${OVER}\nOVER=" +
                                       over + "\nEMOJI=" + pairs + "\nEMOJI2=" + pairsOver +
                                       "\nWIDE=" + wide + "\nAFTER=1\n",
                                   "f");
    EXPECT_EQ(memory.environment["FITS"], fits);
    EXPECT_EQ(memory.environment["OVER"], "old");
    EXPECT_EQ(memory.environment["R1"], "old");
    EXPECT_EQ(memory.environment["EMOJI"], pairs);
    EXPECT_EQ(memory.environment.count("EMOJI2"), 0u);
    EXPECT_EQ(memory.environment["WIDE"], wide);
    EXPECT_EQ(memory.environment["AFTER"], "1");
    EXPECT_TRUE(memory.errorLines.empty());
    std::string head = "\n      OVER=" + std::string(40, 'b') + "[... truncated] (too long)";
    EXPECT_EQ(std::string(run.report.text),
              "\n   File f contains invalid line(s)" + head + head + "\n      EMOJI2=" +
                  pairs.substr(0, 38) + "[... truncated] (too long)\n   They were ignored\n");
}

TEST(EnvironParse, ANameNoChildCouldReceiveIsListedAndNotSet)
{
    // The name alone counts, in UTF-16 units: 32,766 reach a child intact,
    // 32,767 do not, however long the whole entry is.
    struct {
        std::string name;
        bool set;
    } cases[] = {
        {std::string(32766, 'a'), true},
        {std::string(32767, 'b'), false},
        {std::string(40000, 'c'), false},
        {repeated("\xE4\xB8\xAD", 32766), true},
        {repeated("\xE4\xB8\xAD", 32767), false},
        {repeated("\xF0\x9F\x98\x80", 16383), true},
        {repeated("\xF0\x9F\x98\x80", 16383) + "d", false},
    };
    for (const auto &c : cases) {
        MemoryHost memory;
        std::string value = "v";
        MemoryRun run =
            readFromMemory(memory, "BEFORE=1\n" + c.name + "=" + value + "\nAFTER=2\n", "f");
        EXPECT_EQ(memory.environment.count(c.name), c.set ? 1u : 0u) << c.name.size();
        EXPECT_EQ(memory.environment.size(), c.set ? 3u : 2u) << c.name.size();
        EXPECT_EQ(memory.environment["AFTER"], "2");
        EXPECT_EQ(run.report.invalid, !c.set) << c.name.size();
        if (!c.set) {
            EXPECT_EQ(std::string(run.report.text),
                      "\n   File f contains invalid line(s)\n      " + c.name.substr(0, 45) +
                          "[... truncated] (too long)\n   They were ignored\n")
                << c.name.size();
        }
    }
}

TEST(EnvironParse, AShortLineWhoseExpansionIsTooLongForAChildIsListedWhole)
{
    MemoryHost memory;
    memory.environment["V"] = std::string(20000, 'v');
    MemoryRun run = readFromMemory(memory, "  TWO =  ${V}${V}  \nONE=${V}\n", "f");
    EXPECT_EQ(memory.environment.count("TWO"), 0u);
    EXPECT_EQ(memory.environment["ONE"].size(), 20000u);
    EXPECT_EQ(std::string(run.report.text), "\n   File f contains invalid line(s)"
                                            "\n      TWO =  ${V}${V} (too long)"
                                            "\n   They were ignored\n");
}

TEST(EnvironParse, RefusedAssignmentIsReportedAndReadingGoesOn)
{
    MemoryHost memory;
    memory.refused.insert("BAD");
    std::string longName(1500, 'N');
    memory.refused.insert(longName);
    readFromMemory(memory, "BAD=1\n" + longName + "=2\nGOOD=3\n");
    ASSERT_EQ(memory.errorLines.size(), 2u);
    EXPECT_EQ(memory.errorLines[0], "Problem in setting variable 'BAD' in Zylenviron");
    EXPECT_EQ(memory.errorLines[1].size(), 1023u);
    EXPECT_EQ(memory.errorLines[1].substr(0, 30), "Problem in setting variable 'N");
    EXPECT_EQ(memory.environment["GOOD"], "3");
}

} // namespace
