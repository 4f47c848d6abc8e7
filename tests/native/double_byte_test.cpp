// The byte-wise scans of narrow text under double-byte code pages: a trail
// byte that equals '\', '^', '|' or '}' is part of its character, never the
// ASCII character itself. Each case names the characters it holds.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "argv_split.h"
#include "code_page.h"
#include "child_road.h"
#include "child_word.h"
#include "dispatch_plan.h"
#include "environ_parse.h"
#include "launch_plan.h"
#include "memory_host.h"
#include "processor_text.h"
#include "program_search.h"
#include "quoting.h"
#include "text_suffix.h"

// Characters of 932 whose trail byte is ASCII, and of 936 and 950 ending
// in 0x5C. Macros, so that they join other literals without a hex escape
// running on into the next character.
#define HYO "\x95\x5C" // 表, 932
#define SO "\x83\x5C"  // ソ, 932
#define NOU "\x94\x5C" // 能, 932
#define JU "\x8F\x5C"  // 十, 932
#define YO "\x97\x5C"  // 予, 932
#define TA "\x83\x5E"  // タ, 932: '^'
#define PO "\x83\x7C"  // ポ, 932: '|'
#define MA "\x83\x7D"  // マ, 932: '}'
#define BO "\x83\x7B"  // ボ, 932: '{'
#define SE "\x83\x5A"  // セ, 932: 'Z'
#define JOU "\x81\x5C" // 乗, 936
#define KOU "\xA5\x5C" // 功, 950
#define KYO "\xB3\x5C" // 許, 950

namespace {

struct QuoteCase {
    const CodePage *page;
    std::string arg;
    std::string quoted; // what appendQuoted appends
};

std::string quoted(const std::string &arg, const CodePage &page)
{
    size_t n = quotedLength(arg.c_str(), page);
    std::vector<char> line(n + 1, '\0');
    appendQuoted(line.data(), arg.c_str(), page);
    return line.data();
}

TEST(DoubleByte, QuotingTakesATrailByteForPartOfItsCharacter)
{
    const QuoteCase cases[] = {
        // At the end, before the closing quote: nothing is doubled.
        {&codePage932, HYO, "\"" HYO "\""},
        {&codePage932, "--file=" HYO, "\"--file=" HYO "\""},
        {&codePage932, HYO SO NOU JU YO, "\"" HYO SO NOU JU YO "\""},
        // Before a quote: only the quote is escaped.
        {&codePage932, HYO "\"", "\"" HYO "\\\"\""},
        {&codePage932, "a" SO "\"b", "\"a" SO "\\\"b\""},
        // A backslash of its own after one still counts, once.
        {&codePage932, HYO "\\", "\"" HYO "\\\\\""},
        {&codePage932, HYO "\\\"", "\"" HYO "\\\\\\\"\""},
        {&codePage932, "C:\\" HYO "\\", "\"C:\\" HYO "\\\\\""},
        {&codePage936, JOU, "\"" JOU "\""},
        {&codePage950, KOU KYO "\"", "\"" KOU KYO "\\\"\""},
        {&codePage949, "\xB0\x5C", "\"\xB0\x5C\""},
        // Where 0x95 is a character of one byte, 0x5C is a backslash.
        {&codePage1252, "\x95\x5C", "\"\x95\\\\\""},
        {&codePageUtf8, "\x95\x5C", "\"\x95\\\\\""},
    };
    for (const QuoteCase &c : cases) {
        EXPECT_EQ(quoted(c.arg, *c.page), c.quoted) << c.page->number << " " << c.arg;
        EXPECT_EQ(quotedLength(c.arg.c_str(), *c.page), c.quoted.size()) << c.arg;
        EXPECT_EQ(splitArguments(c.quoted, *c.page), std::vector<std::string>{c.arg}) << c.arg;
    }
    // A lead byte at the text's end is copied as it is. Such text is not
    // valid in the code page, and none reaches the quoting: the programs
    // take only arguments and values that convert exactly. (Its quoted
    // form would not split back: the closing quote reads as its trail.)
    EXPECT_EQ(quoted("x\x95", codePage932), "\"x\x95\"");
}

TEST(DoubleByte, SplitterReadsCharactersOfTheCodePage)
{
    // The quoting's oracle: a trail 0x5C before a quote escapes nothing.
    EXPECT_EQ(splitArguments("\"" HYO "\" x", codePage932),
              (std::vector<std::string>{HYO, "x"}));
    EXPECT_EQ(splitArguments("\"" HYO "\" x", codePageUtf8),
              (std::vector<std::string>{"\x95\" x"}));
    EXPECT_EQ(splitArguments(SO "\\\\\" a", codePage932),
              (std::vector<std::string>{SO "\\ a"}));
}

struct HazardCase {
    const CodePage *page;
    const char *text;
    bool hazard;
};

TEST(DoubleByte, TheProcessorsScanReadsCharacters)
{
    const HazardCase cases[] = {
        {&codePage932, PO, false},
        {&codePage932, TA, false},
        {&codePage932, "a " PO TA " b", false},
        {&codePage932, "\"x\" " PO, false},
        {&codePage932, PO "|", true},
        {&codePage932, TA "^", true},
        {&codePage932, "\x83", false}, // a lead byte at the end
        {&codePage932, PO "%", true},
        {&codePage1252, "\x83\x7C", true}, // ƒ and '|'
        {&codePageUtf8, "\x83\x7C", true},
    };
    for (const HazardCase &c : cases)
        EXPECT_EQ(processorHazard(c.text, *c.page) != nullptr, c.hazard)
            << c.page->number << " " << c.text;
    // Piece by piece, the quote state carries over as before.
    ProcessorScan scan = {0, nullptr};
    scanForProcessor(&scan, "\"" PO, 3, codePage932);
    scanForProcessor(&scan, "\"" PO, 3, codePage932);
    EXPECT_EQ(scan.hazard, nullptr);
    EXPECT_EQ(scan.quoted, 0);
}

char *lookUpAny(const char *program, size_t length, void *)
{
    std::string name(program, length);
    if (name == "zb" || name == PO)
        return strdup("C:\\t\\zb.bat");
    return strdup("C:\\t\\tool.exe");
}

Road roadUnder(const CodePage &page, const char *program, const char *const *args, int count)
{
    ChildCommand command;
    clearChildCommand(&command);
    command.program = program;
    command.codePage = &page;
    setArguments(&command, " ", 0, count, args);
    Road road;
    chooseRoad(&command, "C:\\w\\cmd.exe", lookUpAny, nullptr, &road);
    return road;
}

TEST(DoubleByte, TheRoadRendersAndScansInTheCommandsCodePage)
{
    const char *const direct[] = {HYO, "next"};
    Road road = roadUnder(codePage932, "tool", direct, 2);
    EXPECT_EQ(road.kind, ROAD_DIRECT);
    EXPECT_STREQ(road.commandLine, "tool \"" HYO "\" \"next\"");
    releaseRoad(&road);

    const char *const batch[] = {PO, TA "\""};
    road = roadUnder(codePage932, "zb", batch, 2);
    EXPECT_EQ(road.kind, ROAD_PROCESSOR);
    EXPECT_STREQ(road.commandLine,
                 "\"C:\\w\\cmd.exe\" /d /v:off /s /c \"\"C:\\t\\zb.bat\" \"" PO "\" \"" TA
                 "\\\"\"\"");
    releaseRoad(&road);

    // The program word itself: no path, so a builtin's name or a search.
    road = roadUnder(codePage932, PO, batch, 0);
    EXPECT_EQ(road.kind, ROAD_PROCESSOR);
    releaseRoad(&road);

    // With no code page the command's text is UTF-8, as before.
    road = roadUnder(codePageUtf8, "tool", direct, 2);
    EXPECT_STREQ(road.commandLine, "tool \"\x95\\\\\" \"next\"");
    releaseRoad(&road);
}

int collect(const char *candidate, void *context)
{
    static_cast<std::vector<std::string> *>(context)->push_back(candidate);
    return 0;
}

struct SearchCase {
    const CodePage *page;
    const char *word;
    const char *path;
    int searchCurrent;
    std::vector<std::string> candidates;
};

TEST(DoubleByte, TheProgramSearchFindsSeparatorsOfTheirOwn)
{
    const SearchCase cases[] = {
        // A PATH folder ending in 表 is a folder of its own.
        {&codePage932, "zyltool", "C:\\" HYO, 0, {"C:\\" HYO "\\zyltool.EXE"}},
        {&codePage932, "zyltool", "C:\\" HYO "\\", 0, {"C:\\" HYO "\\zyltool.EXE"}},
        {&codePage932, "zyltool", "\"C:\\" SO "\";D:\\" NOU ".", 0,
         {"C:\\" SO "\\zyltool.EXE", "D:\\" NOU "\\zyltool.EXE"}},
        {&codePage936, "t", "C:\\" JOU, 0, {"C:\\" JOU "\\t.EXE"}},
        {&codePage950, "t", "C:\\" KOU ";C:\\" KYO, 0,
         {"C:\\" KOU "\\t.EXE", "C:\\" KYO "\\t.EXE"}},
        // The word ソ names no folder: it is looked for on PATH.
        {&codePage932, SO, "C:\\p", 0, {"C:\\p\\" SO ".EXE"}},
        {&codePage932, YO, "C:\\p", 1, {YO ".EXE", "C:\\p\\" YO ".EXE"}},
        // An extension after a 表 is still one.
        {&codePage932, "a." HYO, "C:\\p", 0, {"C:\\p\\a." HYO, "C:\\p\\a." HYO ".EXE"}},
        // A separator of its own after a 表 still is one.
        {&codePage932, "sub\\" HYO, "C:\\p", 0, {"sub\\" HYO ".EXE"}},
        // In 1252, 0x95 0x5C is a character and a backslash.
        {&codePage1252, "\x95\x5C" "t", "C:\\p", 0, {"\x95\\t.EXE"}},
        {&codePage1252, "t", "C:\\\x95\x5C", 0, {"C:\\\x95\\t.EXE"}},
    };
    for (const SearchCase &c : cases) {
        std::vector<std::string> seen;
        forEachCandidate(c.word, strlen(c.word), c.path, ".EXE", c.searchCurrent, collect, &seen,
                         *c.page);
        EXPECT_EQ(seen, c.candidates) << c.page->number << " " << c.word << " " << c.path;
    }
    EXPECT_FALSE(holdsDirectory(HYO SO, 4, codePage932));
    EXPECT_TRUE(holdsDirectory(HYO SO, 4, codePageUtf8));
    EXPECT_TRUE(holdsDirectory(HYO "\\x", 4, codePage932));
    EXPECT_TRUE(holdsDirectory(HYO ":", 3, codePage932));
    size_t folderLength = 0;
    const char *folder = pathEntryFolder("\"D:\\" HYO ". \"", 9, &folderLength, codePage932);
    EXPECT_EQ(std::string(folder, folderLength), "D:\\" HYO);
}

struct ComponentCase {
    const CodePage *page;
    const char *path;
    int drive;
    size_t start;
};

TEST(DoubleByte, TheLastComponentBeginsAfterASeparatorOfItsOwn)
{
    const ComponentCase cases[] = {
        {&codePage932, "C:\\" HYO, 1, 3},
        {&codePage932, "C:\\" HYO "\\", 1, 6},
        {&codePage932, HYO, 0, 0},
        {&codePage932, "C:" HYO, 1, 2},
        {&codePage932, "C:" HYO, 0, 0},
        {&codePage932, "a/" HYO SO, 0, 2},
        {&codePage1252, "C:\\" HYO, 1, 5},
        {&codePage932, "x\x95", 0, 0}, // a lead byte at the end
    };
    for (const ComponentCase &c : cases)
        EXPECT_EQ(lastComponentStart(c.path, strlen(c.path), c.drive, *c.page), c.start)
            << c.page->number << " " << c.path;
}

struct UnquoteCase {
    const CodePage *page;
    const char *in;
    const char *out;
};

TEST(DoubleByte, TheSiteFilesQuoteWalkCopiesCharactersWhole)
{
    const UnquoteCase cases[] = {
        {&codePage932, HYO "\x8E\xA6", HYO "\x8E\xA6"}, // 表示
        {&codePage932, "\"" HYO "\x8E\xA6\"", HYO "\x8E\xA6"},
        {&codePage932, "'" SO "'", SO},
        {&codePage932, "\"" HYO "\" x", HYO " x"},
        {&codePage932, HYO "\\\\", HYO "\\"},
        {&codePage932, HYO "\\\"q", HYO "\"q"},
        {&codePage932, "\"a" HYO "\\\"b\"", "a" HYO "\"b"},
        {&codePage932, HYO "\\\n" SO, HYO SO},
        {&codePage936, "\"" JOU "\"", JOU},
        {&codePage950, "'" KOU "'" KYO, KOU KYO},
        // Byte by byte, 表 loses its trail and the quote stays open.
        {&codePageUtf8, HYO "\x8E\xA6", "\x95\x8E\xA6"},
        {&codePageUtf8, "\"" HYO "\"", "\x95\""},
    };
    for (const UnquoteCase &c : cases) {
        std::string out(strlen(c.in) + 1, '\0');
        size_t n = unquoteEnvironValue(c.in, &out[0], *c.page);
        EXPECT_EQ(out.substr(0, n), c.out) << c.page->number << " " << c.in;
    }
}

TEST(DoubleByte, TheSiteFileReadsNamesAndBracesInItsCodePage)
{
    MemoryHost memory;
    memory.host.codePage = &codePage932;
    memory.host.validText = [](void *, const char *, size_t) { return 1; };
    memory.environment = {{MA, "m"}, {"X", "x"}};
    readFromMemory(memory,
                   "SHOWN=" HYO "\x8E\xA6\n"
                   "Q=\"" HYO "\"\n"
                   "R=${" MA "}\n"
                   "D=${NONE-" MA "}\n"
                   "N=${NONE-${" MA "}}\n"
                   "B=${NONE-" BO "}\n"
                   "P=${X}" SO "\n");
    EXPECT_EQ(memory.environment,
              (std::map<std::string, std::string>{{MA, "m"},
                                                  {"X", "x"},
                                                  {"SHOWN", HYO "\x8E\xA6"},
                                                  {"Q", HYO},
                                                  {"R", "m"},
                                                  {"D", MA},
                                                  {"N", "m"},
                                                  {"B", BO},
                                                  {"P", "x" SO}}));
}

TEST(DoubleByte, TheLauncherReadsNamesInItsCodePage)
{
    // セ ends in 'Z': "セylscript.exe" is not Zylscript.exe.
    EXPECT_EQ(programForName("C:\\b\\" SE "ylscript.exe", codePage932), LAUNCH_ZYL);
    EXPECT_EQ(programForName("C:\\b\\" SE "ylscript.exe", codePage1252), LAUNCH_ZYLSCRIPT);
    EXPECT_EQ(programForName("C:\\" HYO "\\Zylscript.exe", codePage932), LAUNCH_ZYLSCRIPT);
    EXPECT_TRUE(endsWithIgnoringCase(HYO "zylSCRIPT", "Zylscript", codePage932));
    // The same for the dispatcher's own name: セ is no 'Z'.
    EXPECT_EQ(frontEndNamed("C:\\b\\" SE "ylcmd.exe", codePage932), NAMED_ZYL_CMD);
    EXPECT_EQ(frontEndNamed("C:\\b\\" SE "ylcmd.exe", codePage1252), NAMED_ZYLCMD);
    EXPECT_EQ(frontEndNamed("C:\\" HYO "\\Zylcmd.exe", codePage932), NAMED_ZYLCMD);
    EXPECT_TRUE(endsWith(HYO "Zylcmd", "Zylcmd", codePage932));
    EXPECT_FALSE(endsWith(HYO "Zylcmd", "\\Zylcmd", codePage932));
    EXPECT_TRUE(endsWith(HYO "Zylcmd", "\\Zylcmd", codePageUtf8));
    // ZYL_ARCH: a folder 表.. below bin is one folder (its dots trimmed),
    // not 0x95 and a step up.
    char *argv[] = {(char *)"Zyl"};
    LaunchChoice choice;
    ASSERT_EQ(chooseArchitecture(1, argv, "/" HYO "..", &choice, codePage932), LAUNCH_RUN);
    EXPECT_STREQ(choice.arch, HYO "..");
    ASSERT_EQ(chooseArchitecture(1, argv, "/" HYO "..", &choice, codePageUtf8), LAUNCH_RUN);
    EXPECT_STREQ(choice.arch, "x64");
    ASSERT_EQ(chooseArchitecture(1, argv, "/" SO "\\..", &choice, codePage932), LAUNCH_RUN);
    EXPECT_STREQ(choice.arch, "x64");
    // Nine bytes at most, in whole characters.
    ASSERT_EQ(chooseArchitecture(1, argv, "/a" HYO HYO HYO HYO, &choice, codePage932), LAUNCH_RUN);
    EXPECT_STREQ(choice.arch, "a" HYO HYO HYO HYO);
    ASSERT_EQ(chooseArchitecture(1, argv, "/" HYO HYO HYO HYO HYO, &choice, codePage932),
              LAUNCH_RUN);
    EXPECT_STREQ(choice.arch, HYO HYO HYO HYO);
}

struct ReplaceCase {
    const CodePage *page;
    const char *in;
    const char *out;
};

TEST(DoubleByte, SlashesReplaceOnlyBackslashesOfTheirOwn)
{
    const ReplaceCase cases[] = {
        {&codePage932, "C:\\" HYO "\\x", "C:/" HYO "/x"},
        {&codePage932, HYO SO, HYO SO},
        {&codePage936, JOU "\\", JOU "/"},
        {&codePage1252, "\x95\x5C", "\x95/"},
    };
    for (const ReplaceCase &c : cases) {
        std::string text = c.in;
        replaceCharacter(*c.page, &text[0], '\\', '/');
        EXPECT_EQ(text, c.out) << c.page->number << " " << c.in;
    }
    const char text[] = "a\\" HYO;
    EXPECT_EQ(findLastCharacter(codePage932, text, '\\'), text + 1);
    EXPECT_EQ(findLastCharacter(codePageUtf8, text, '\\'), text + 3);
    EXPECT_EQ(findCharacter(codePage932, HYO SO, '\\'), nullptr);
    EXPECT_EQ(findCharacter(codePage932, text, '\\'), text + 1);
}

} // namespace
