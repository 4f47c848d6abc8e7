// The pure work of the environment file reader against a table
// environment. Portable: built natively (sanitized) and for Windows.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>

#include "environ_cases.h"
#include "environ_parse.h"
#include "memory_host.h"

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
        // Forty thousand open braces that the one '}' cannot close: literal.
    std::string unclosed = "${" + std::string(40000, '{') + "X}";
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
    MemoryHost memory;
    MemoryRun run = readFromMemory(memory, "A=" + std::string(99997, 'a'), "f");
    EXPECT_TRUE(run.report.invalid);
    EXPECT_EQ(memory.environment.count("A"), 0u);
    MemoryHost shorter;
    readFromMemory(shorter, "A=" + std::string(99996, 'a'));
    EXPECT_EQ(shorter.environment["A"].size(), 99996u);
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
                     1985u, 2013u, 2014u, 2100u}) {
        std::string path(p, 'p');
        std::string opening = ("\n   File " + path + " contains invalid line(s)").substr(0, 2047);
        for (int overLong : {0, 1}) {
            for (size_t n : {1u, 11u, 45u, 60u}) {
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
