// The program search: the candidates the command processor would try, and
// how it reads PATH.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "program_search.h"

namespace {

using Strings = std::vector<std::string>;

int collect(const char *candidate, void *context)
{
    static_cast<Strings *>(context)->push_back(candidate);
    return 0;
}

int takeSecond(const char *candidate, void *context)
{
    auto *seen = static_cast<Strings *>(context);
    seen->push_back(candidate);
    return seen->size() == 2 ? 7 : 0;
}

Strings candidates(const char *word, const char *path, const char *pathExt, int current = 1)
{
    Strings seen;
    EXPECT_EQ(forEachCandidate(word, strlen(word), path, pathExt, current, collect, &seen), 0);
    return seen;
}

TEST(ProgramSearch, TriesCandidatesInTheProcessorsOrder)
{
    EXPECT_EQ(candidates("tool", "C:\\a;\"C:\\b c\\\";;D:\\d\\", ".EXE;.BAT"),
              (Strings{"tool.EXE", "tool.BAT", "C:\\a\\tool.EXE", "C:\\a\\tool.BAT",
                       "C:\\b c\\tool.EXE", "C:\\b c\\tool.BAT", "D:\\d\\tool.EXE",
                       "D:\\d\\tool.BAT"}));
    EXPECT_EQ(candidates("texify.exe", "C:\\a", ".COM;.EXE"),
              (Strings{"texify.exe", "texify.exe.COM", "texify.exe.EXE", "C:\\a\\texify.exe",
                       "C:\\a\\texify.exe.COM", "C:\\a\\texify.exe.EXE"}));
    EXPECT_EQ(candidates("sub\\tool", "C:\\a", ".EXE"), Strings{"sub\\tool.EXE"});

    Strings all = candidates("x", nullptr, nullptr);
    EXPECT_EQ(all.front(), "x.COM");
    EXPECT_EQ(all.size(), 11u);

    Strings seen;
    EXPECT_EQ(forEachCandidate("tool", 4, "C:\\a", ".EXE", 1, takeSecond, &seen), 7);
    EXPECT_EQ(seen.back(), "C:\\a\\tool.EXE");
}

TEST(ProgramSearch, LeavesTheCurrentFolderOutWhenTold)
{
    EXPECT_EQ(candidates("tool", "C:\\a", ".EXE", 0), Strings{"C:\\a\\tool.EXE"});
    // A word that names a place is tried there all the same.
    EXPECT_EQ(candidates("sub\\tool", "C:\\a", ".EXE", 0), Strings{"sub\\tool.EXE"});
    EXPECT_EQ(candidates(".\\tool", "C:\\a", ".EXE", 0), Strings{".\\tool.EXE"});
    EXPECT_EQ(candidates("C:tool", "C:\\a", ".EXE", 0), Strings{"C:tool.EXE"});
}

struct PathCase {
    const char *path;
    Strings folders; // where tool.EXE is looked for, in order, after the current folder
};

TEST(ProgramSearch, ReadsPathAsTheProcessorDoes)
{
    const PathCase cases[] = {
        // ';' splits only outside double quotes.
        {"\"C:\\a;b\";D:\\", {"C:\\a;b\\", "D:\\"}},
        {"C:\\a;b", {"C:\\a\\", "b\\"}},
        {"\"C:\\a;b", {"C:\\a;b\\"}},                 // an open quote runs to the end
        {"C:\\x\"a;b\"y;D:\\d", {"C:\\x\"a;b\"y\\", "D:\\d\\"}},
        // Quotes are dropped only at the ends of an entry.
        {"\"C:\\d 1\"", {"C:\\d 1\\"}},
        {"C:\\d\"1\"", {"C:\\d\"1\\"}},
        {"\"C:\\d\" ", {"C:\\d\"\\"}},               // a blank after the quote keeps it
        {"\"\";C:\\d", {"C:\\d\\"}},
        // Trailing blanks and dots go, leading blanks and tabs stay.
        {"C:\\d ", {"C:\\d\\"}},
        {"\"C:\\d \"", {"C:\\d\\"}},
        {"C:\\d.", {"C:\\d\\"}},
        {"C:\\d. .", {"C:\\d\\"}},
        {" C:\\d", {" C:\\d\\"}},
        {"\tC:\\d", {"\tC:\\d\\"}},
        {" rel", {" rel\\"}},
        // A trailing separator names the same folder.
        {"C:\\d\\", {"C:\\d\\"}},
        {"C:\\d/", {"C:\\d/"}},
        {"C:\\d\\\\", {"C:\\d\\\\"}},
        {"C:\\d\\ ", {"C:\\d\\"}},
        {"C:\\", {"C:\\"}},
        {"C:/d", {"C:/d\\"}},
        // "." and ".." keep their dots.
        {"C:\\d\\.", {"C:\\d\\.\\"}},
        {"..", {"..\\"}},
        {".. ", {"..\\"}},
        {"..\\up", {"..\\up\\"}},
        {".", {".\\"}},
        // Empty entries are skipped, however they are written.
        {";;C:\\d;", {"C:\\d\\"}},
        {";", {}},
        {"", {}},
        {" ;\"\";\"", {}},
        // A relative entry is taken as it is, relative to the current folder.
        {"rel;sub\\dir", {"rel\\", "sub\\dir\\"}},
    };
    for (const PathCase &c : cases) {
        Strings expected;
        for (const std::string &folder : c.folders)
            expected.push_back(folder + "tool.EXE");
        EXPECT_EQ(candidates("tool", c.path, ".EXE", 0), expected) << "PATH=" << c.path;
    }
}

TEST(ProgramSearch, KnowsAWordThatPointsSomewhere)
{
    EXPECT_TRUE(holdsDirectory("a\\b", 3));
    EXPECT_TRUE(holdsDirectory("a/b", 3));
    EXPECT_TRUE(holdsDirectory("C:b", 3));
    EXPECT_FALSE(holdsDirectory("tool.exe", 8));
}

// A device in the place of a file, in any folder, with any extension.
TEST(ProgramSearch, KnowsTheNamesOfDevices)
{
    const std::pair<const char *, bool> cases[] = {
        {"nul", true}, {"NUL", true}, {"Con", true}, {"prn", true}, {"aux", true},
        {"nul.bat", true}, {"con.exe", true}, {"aux.cmd", true}, {"aux.tar.gz", true},
        {"sub\\com1.txt", true}, {"C:\\x y\\LPT9.bat", true}, {"D:/a/com5", true},
        {"C:nul", true}, {"nul:", true}, {"nul .bat", true}, {"nul.", true}, {"nul..bat. ", true},
        {"conin$", true}, {"CONOUT$.txt", true},
        // The superscript digits count as 1, 2 and 3.
        {"com\xc2\xb9", true}, {"LPT\xc2\xb2.bat", true}, {"com\xc2\xb3.exe", true},
        // Not devices: another name, another digit, the device in a folder's
        // name only, blanks before it.
        {"null", false}, {"nul1.bat", false}, {"com0", false}, {"lpt0.bat", false},
        {"com10", false}, {"com", false}, {"coma.exe", false}, {"com\xc2\xb4", false},
        {"com\xc2\xb9x", false}, {"nul\\tool.exe", false}, {"C:\\con\\x.bat", false},
        {" nul", false}, {"x.nul", false}, {"conin", false}, {"", false}, {"C:", false},
        {"tool.exe", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(namesDevice(c.first, strlen(c.first)) != 0, c.second) << c.first;
    // Only the length given counts.
    EXPECT_TRUE(namesDevice("nul.batch", 3));
    EXPECT_FALSE(namesDevice("nulx", 4));
}

// A device by its characters in the code page the path is in: the
// superscripts are single bytes in 1252 and absent from 932, and a trail
// byte 0x5C there is no separator.
TEST(ProgramSearch, NamesADeviceByTheCodePagesCharacters)
{
    struct Case {
        const CodePage &page;
        const char *path;
        bool device;
    };
    const Case cases[] = {
        {codePage1252, "COM\xB9", true},
        {codePage1252, "lpt\xB2.exe", true},
        {codePage1252, "C:\\x\\com\xB3.bat", true},
        {codePage1252, "com\xC2\xB9", false}, // UTF-8's form is two other characters here
        {codePage1252, "com\xB4", false},
        {codePage1252, "com\xB9x", false},
        {codePage1252, "nul.txt", true},
        {codePageUtf8, "COM\xB9", false}, // not a character of its own in UTF-8
        // 932: 0x95 0x5C is one character; what follows it is the name.
        {codePage932, "\x95\x5Cnul", false},
        {codePage932, "d\x95\x5C\\nul.exe", true},
        {codePage932, "\x95\x5C\\com1", true},
        {codePage932, "com\x81\x5C", false},
        {codePage932, "lpt3.txt", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(namesDevice(c.path, strlen(c.path), c.page) != 0, c.device)
            << c.page.number << ": " << c.path;
}

} // namespace
