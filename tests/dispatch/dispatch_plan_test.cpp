// The dispatcher's decisions: display name, path, start index, lines, PATH,
// TMPDIR and usage texts.
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "../unit/command_text.h"
#include "dispatch_plan.h"
#include "expected_texts.h"
#include "quoting.h"
#include "zyl_options.h"
#include "usage_text.h"

namespace {

struct Argv {
    std::vector<std::string> words;
    std::vector<char *> pointers;
    explicit Argv(std::vector<std::string> w) : words(std::move(w))
    {
        for (std::string &word : words)
            pointers.push_back(&word[0]);
        pointers.push_back(nullptr);
    }
    int argc() const { return (int)words.size(); }
    char **argv() { return pointers.data(); }
};

std::string label(const std::vector<std::string> &words)
{
    std::string out;
    for (const std::string &w : words)
        out += "[" + w + "]";
    return out;
}

TEST(DisplayName, ComesFromTheTailOfElementZero)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Zylcmd", "Zylcmd"},
        {"zylcmd", "Zylcmd"},
        {"C:\\Z\\bin\\x64\\Zylcmd.exe", "Zylcmd"},
        {"C:\\Z\\bin\\x64\\zylcmd.exe", "Zylcmd"},
        {"C:\\Z\\bin\\x64\\ZYLCMD.EXE", "Zyl CMD"},
        {"C:\\Z\\bin\\x64\\Zylcmd.EXE", "Zyl CMD"},
        {"ZylCmd", "Zyl CMD"},
        {"C:\\Z\\bin\\x64\\Zyl.exe", "Zyl CMD"},
        {"Zylcmd.exe.bak", "Zyl CMD"},
        {"x", "Zyl CMD"},
        {"", "Zyl CMD"},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(displayNameFor(c.first), c.second) << c.first;
}

struct PathCase {
    int startIndex;
    std::vector<std::string> words;
    const char *displayName;
    DispatchPath path;
};

TEST(DispatchPath, IsChosenInOrder)
{
    const PathCase cases[] = {
        {0, {"Zyl"}, "Zyl CMD", DISPATCH_FRONT_END},
        {0, {"Zyl", "--vanilla", "-q"}, "Zyl CMD", DISPATCH_FRONT_END},
        {0, {"Zyl", "ZYLHOME"}, "Zyl CMD", DISPATCH_PRINT_HOME},
        {0, {"Zyl", "ZYLHOME", "more"}, "Zyl CMD", DISPATCH_PRINT_HOME},
        {0, {"Zyl", "zylhome"}, "Zyl CMD", DISPATCH_FRONT_END},
        {0, {"Zyl", "x", "ZYLHOME"}, "Zyl CMD", DISPATCH_FRONT_END},
        // Element 0 is the program's name, whatever it reads.
        {0, {"-h"}, "Zyl CMD", DISPATCH_FRONT_END},
        {0, {}, "Zyl CMD", DISPATCH_SHORT_USAGE},
        {1, {"Zyl", "-h"}, "Zyl CMD", DISPATCH_LONG_USAGE},
        {1, {"Zyl", "--help"}, "Zyl CMD", DISPATCH_LONG_USAGE},
        {1, {"Zylcmd", "-h"}, "Zylcmd", DISPATCH_SHORT_USAGE},
        {1, {"Zylcmd", "--help", "x"}, "Zylcmd", DISPATCH_COMMAND},
        {1, {"Zylcmd", "-H"}, "Zylcmd", DISPATCH_COMMAND},
        {1, {"Zylcmd"}, "Zylcmd", DISPATCH_SHORT_USAGE},
        {1, {"Zylcmd", "ZYLHOME"}, "Zylcmd", DISPATCH_COMMAND},
        {2, {"Zyl", "CMD"}, "Zyl CMD", DISPATCH_SHORT_USAGE},
        {2, {"Zyl", "CMD", "--help"}, "Zyl CMD", DISPATCH_SHORT_USAGE},
        {2, {"Zyl", "CMD", "-h"}, "Zyl CMD", DISPATCH_SHORT_USAGE},
        {2, {"Zyl", "CMD", "build", "-h"}, "Zyl CMD", DISPATCH_COMMAND},
        {2, {"Zyl", "CMD", "ZYLHOME"}, "Zyl CMD", DISPATCH_COMMAND},
        {3, {"Zyl", "--vanilla", "CMD"}, "Zyl CMD", DISPATCH_SHORT_USAGE},
    };
    for (const PathCase &c : cases) {
        Argv a(c.words);
        EXPECT_EQ(chooseDispatchPath(c.startIndex, a.argc(), a.argv(), c.displayName), c.path)
            << c.startIndex << " " << label(c.words);
    }
}

struct StartCase {
    std::vector<std::string> words;
    int startIndex;
    std::vector<std::string> assignments; // in order
};

TEST(ZylStartIndex, FindsTheCommandWordAndTheOptionsBeforeCmd)
{
    const std::string u = "ZYL_PROFILE_USER=\r", p = "ZYL_PROFILE=\r", e = "ZYL_ENVIRON=\r",
                      eu = "ZYL_ENVIRON_USER=\r";
    const StartCase cases[] = {
        {{"Zyl"}, 0, {}},
        {{"Zyl", "-h"}, 1, {}},
        {{"Zyl", "--help", "CMD", "build"}, 1, {}},
        {{"Zyl", "CMD", "build", "pkg"}, 2, {}},
        {{"Zyl", "--vanilla", "CMD", "INSTALL", "pkg"}, 3, {u, p, e, eu}},
        {{"Zyl", "--no-site-file", "--no-environ", "CMD", "check", "pkg"}, 4, {p, e, eu}},
        {{"Zyl", "--no-init-file", "-q", "CMD"}, 4, {u}},
        {{"Zyl", "--vanilla"}, 0, {}},
        {{"Zyl", "--vanilla", "-h", "CMD"}, 4, {u, p, e, eu}},
        {{"Zyl", "cmd", "build"}, 0, {}},
        {{"Zyl", "--vanilla", "CMD"}, 3, {u, p, e, eu}},
        {{"Zyl", "x", "CMD", "--vanilla", "CMD"}, 3, {}},
        {{"Zyl", "--VANILLA", "CMD"}, 3, {}},
    };
    for (const StartCase &c : cases) {
        Argv a(c.words);
        int optionCount = -1;
        EXPECT_EQ(zylStartIndex(a.argc(), a.argv(), &optionCount), c.startIndex) << label(c.words);
        std::vector<std::string> assignments;
        for (int i = 1; i <= optionCount; i++)
            for (const char *const *s = optionAssignments(a.argv()[i]); *s; s++)
                assignments.push_back(*s);
        EXPECT_EQ(assignments, c.assignments) << label(c.words);
    }
}

const char home[] = "C:\\Z";

struct LineCase {
    std::vector<std::string> words; // the command word first
    int status;
    std::string line;
};

ChildCommand lastCommand;

// The command as its line in the outer-quote form, or "" when not composed.
std::string compose(const std::vector<std::string> &words, int *status)
{
    std::vector<std::string> all{"Zylcmd"};
    all.insert(all.end(), words.begin(), words.end());
    Argv a(all);
    static char text[COMMAND_BUFFER_SIZE];
    *status = composeUtility(&lastCommand, text, commandTable, commandTableRows, home, 1, a.argc(),
                             a.argv());
    return *status == 0 ? outerQuoted(lastCommand) : std::string();
}

TEST(CommandLine, EveryRowComposesItsTemplate)
{
    const std::string fe = R"(""C:\Z/bin/x64/Zylterm.exe")";
    const LineCase cases[] = {
        {{"INSTALL"}, 0, fe + R"( -e workshop:::.install_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --no-restore --no-echo --args ")"},
        {{"INSTALL", "a", "b c"}, 0, fe + R"( -e workshop:::.install_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --no-restore --no-echo --args nextArg"a"nextArg"b c"")"},
        {{"REMOVE"}, 0, fe + R"( -f "C:\Z/share/Zyl/REMOVE.Zyl" ZYL_DEFAULT_PACKAGES=NULL --no-restore --no-echo --args")"},
        {{"REMOVE", "p", ""}, 0, fe + R"( -f "C:\Z/share/Zyl/REMOVE.Zyl" ZYL_DEFAULT_PACKAGES=NULL --no-restore --no-echo --args "p" """)"},
        {{"build", "mypkg"}, 0, fe + R"( -e workshop:::.build_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --no-restore --no-echo --args nextArg"mypkg"")"},
        {{"check"}, 0, fe + R"( -e workshop:::.check_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --no-restore --no-echo --args ")"},
        {{"Zylprof", "say \"hi\""}, 0, fe + R"( -e workshop:::.Zylprof() ZYL_DEFAULT_PACKAGES=sundries LC_COLLATE=C --vanilla --no-echo --args nextArg"say \"hi\""")"},
        {{"texify"}, COMPOSE_NEEDS_ARGUMENT, ""},
        {{"texify", "doc.tex"}, 0, R"("texify.exe -I "C:\Z/share/texmf/tex/latex" -I "C:\Z/share/texmf/bibtex/bst" "doc.tex"")"},
        {{"SHLIB", "a.c"}, 0, fe + R"( -e workshop:::.SHLIB() ZYL_DEFAULT_PACKAGES=NULL --no-restore --no-echo --no-site-file --no-init-file --args "a.c"")"},
        {{"Zyldiff", "x", "y"}, 0, fe + R"( -e workshop:::.Zyldiff() ZYL_DEFAULT_PACKAGES=NULL --vanilla --no-echo --args nextArg"x"nextArg"y"")"},
        {{"Zyldconv"}, 0, fe + R"( -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla --no-echo --args ")"},
        {{"Zyld2txt", "f.Zyld"}, 0, fe + R"( -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla --no-echo --args nextArg-tnextArgtxtnextArg"f.Zyld"")"},
        {{"Zyld2txt"}, 0, fe + R"( -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla --no-echo --args nextArg-tnextArgtxt")"},
        {{"Zyld2pdf", "C:\\dir\\"}, 0, fe + R"( -e workshop:::..Zyld2pdf() ZYL_DEFAULT_PACKAGES= LC_ALL=C --vanilla --no-echo --args nextArg"C:\dir\\"")"},
        {{"Dezavo", "v"}, 0, fe + R"( --no-restore --no-echo -e sundries:::.Dezavo() --args nextArg"v"")"},
        {{"Rurevor", "v"}, 0, fe + R"( --vanilla --no-echo -e sundries:::.Rurevor() --args nextArg"v"")"},
        {{"config"}, 0, R"("sh "C:\Z/bin/config.sh"")"},
        {{"config", "--cppflags"}, 0, R"("sh "C:\Z/bin/config.sh" "--cppflags"")"},
        {{"open"}, 0, R"(""C:\Z/bin/x64/open.exe"")"},
        {{"open", "a b.pdf"}, 0, R"(""C:\Z/bin/x64/open.exe" "a b.pdf"")"},
    };
    std::set<std::string> covered;
    for (const LineCase &c : cases) {
        int status = -1;
        std::string line = compose(c.words, &status);
        EXPECT_EQ(status, c.status) << label(c.words);
        EXPECT_EQ(line, c.line) << label(c.words);
        covered.insert(c.words[0]);
    }
    for (size_t i = 0; i < commandTableRows; i++)
        EXPECT_TRUE(covered.count(commandTable[i].word)) << commandTable[i].word;
}

TEST(CommandLine, OtherWordsTakeTheFallback)
{
    const LineCase cases[] = {
        {{"script.pl", "a"}, 0, R"("perl script.pl "a"")"},
        {{"tool.sh"}, 0, R"("sh tool.sh")"},
        {{"make", "-j", "4"}, 0, R"("make "-j" "4"")"},
        {{"install", "p"}, 0, R"("install "p"")"},
        {{"Check"}, 0, R"("Check")"},
        {{"ZYLHOME"}, 0, R"("ZYLHOME")"},
        {{"BATCH2"}, 0, R"("BATCH2")"},
        {{"x.SH"}, 0, R"("x.SH")"},
        {{"sh"}, 0, R"("sh")"},
        {{"pl"}, 0, R"("pl")"},
        {{".sh"}, 0, R"("sh .sh")"},
        // The word is copied as typed; one that the command processor would
        // not read as one name stands in quotes, so the program named runs.
        {{"my tool", "a"}, 0, R"(""my tool" "a"")"},
        // A script for sh or perl reaches it as one word.
        {{"my tool.sh", "a"}, 0, R"("sh "my tool.sh" "a"")"},
        {{"tab\there.pl"}, 0, "\"perl \"tab\there.pl\"\""},
        {{"say \"hi\".sh"}, 0, R"("sh "say \"hi\".sh"")"},
        {{"C:\\a b\\"}, 0, R"(""C:\a b\"")"},
        {{"C:\\a;b\\zb.bat"}, 0, R"(""C:\a;b\zb.bat"")"},
        {{"x,y=z\tw"}, 0, "\"\"x,y=z\tw\"\""},
    };
    for (const LineCase &c : cases) {
        int status = -1;
        EXPECT_EQ(compose(c.words, &status), c.line) << label(c.words);
        EXPECT_EQ(status, c.status) << label(c.words);
    }
}

TEST(CommandLine, SaysWhereItsProgramStands)
{
    const struct {
        std::vector<std::string> words;
        int quoted;
        std::string program;
    } cases[] = {
        {{"build", "p"}, 1, "C:\\Z/bin/x64/Zylterm.exe"},
        {{"REMOVE"}, 1, "C:\\Z/bin/x64/Zylterm.exe"},
        {{"open", "f"}, 1, "C:\\Z/bin/x64/open.exe"},
        {{"texify", "d.tex"}, 0, "texify.exe"},
        {{"config"}, 0, "sh"},
        {{"tool.sh"}, 0, "sh"},
        {{"script.pl"}, 0, "perl"},
        {{"C:\\t\\zb.bat", "a"}, 0, "C:\\t\\zb.bat"},
        {{"my tool"}, 1, "my tool"},
    };
    for (const auto &c : cases) {
        int status = -1;
        std::string line = compose(c.words, &status);
        ASSERT_EQ(status, 0) << label(c.words);
        EXPECT_EQ(lastCommand.programQuoted, c.quoted) << line;
        EXPECT_EQ(std::string(lastCommand.program), c.program) << line;
    }
}

// The length the line has before its arguments.
size_t prefixLength(const std::string &word, size_t separator)
{
    int status = -1;
    // Less the separator, the empty argument's "" and the closing quote.
    return compose({word, ""}, &status).size() - separator - 3;
}

TEST(CommandLine, KeepsToTheBudgetExactly)
{
    // " " rows: L + 1 + (E + 2) <= 9900; "nextArg" rows: L + 7 + (E + 2) <= 9900.
    const std::pair<const char *, size_t> rows[] = {
        {"REMOVE", 1}, {"open", 1}, {"texify", 1}, {"other", 1}, {"build", 7}, {"Zyld2txt", 7}};
    for (const auto &row : rows) {
        const char *word = row.first;
        size_t separator = row.second;
        size_t prefix = prefixLength(word, separator);
        size_t room = COMMAND_BUDGET - prefix - separator - 2;
        int status = -1;
        std::string fits = compose({word, std::string(room, 'x')}, &status);
        EXPECT_EQ(status, 0) << word;
        EXPECT_EQ(fits.size(), (size_t)COMMAND_BUDGET + 1) << word;
        compose({word, std::string(room + 1, 'x')}, &status);
        EXPECT_EQ(status, STATUS_LINE_TOO_LONG) << word;

        // Quoting counts: a trailing backslash is doubled, a quote escaped.
        compose({word, std::string(room - 1, 'x') + "\\"}, &status);
        EXPECT_EQ(status, STATUS_LINE_TOO_LONG) << word;
        compose({word, std::string(room - 2, 'x') + "\\"}, &status);
        EXPECT_EQ(status, 0) << word;
        compose({word, std::string(room - 1, 'x') + "\""}, &status);
        EXPECT_EQ(status, STATUS_LINE_TOO_LONG) << word;

        // A later argument that does not fit refuses the whole line.
        compose({word, "a", std::string(room, 'x')}, &status);
        EXPECT_EQ(status, STATUS_LINE_TOO_LONG) << word;
    }
}

TEST(CommandLine, RefusesAnOverLongCommandWordOrHome)
{
    int status = -1;
    compose({std::string(COMMAND_BUDGET - 1, 'w')}, &status);
    EXPECT_EQ(status, 0);
    compose({std::string(COMMAND_BUDGET, 'w')}, &status);
    EXPECT_EQ(status, STATUS_LINE_TOO_LONG);
    compose({std::string(COMMAND_BUDGET - 5, 'w') + ".sh"}, &status);
    EXPECT_EQ(status, STATUS_LINE_TOO_LONG);
    compose({std::string(20000, 'w')}, &status);
    EXPECT_EQ(status, STATUS_LINE_TOO_LONG);

    // A home so long that the template would be cut short is refused, not
    // run truncated.
    std::string longHome(9950, 'h');
    std::vector<std::string> words{"Zylcmd", "open"};
    Argv a(words);
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    EXPECT_EQ(composeUtility(&command, text, commandTable, commandTableRows, longHome.c_str(), 1,
                             a.argc(), a.argv()),
              STATUS_LINE_TOO_LONG);
    EXPECT_EQ(composeFrontEnd(&command, text, longHome.c_str(), 1, a.argv()), STATUS_LINE_TOO_LONG);
    EXPECT_EQ(composeHelp(&command, text, longHome.c_str()), STATUS_LINE_TOO_LONG);
    // Nor is one that leaves no room for the fixed words.
    std::string nearHome(COMMAND_BUDGET - 40, 'h');
    std::vector<std::string> build{"Zylcmd", "build"};
    Argv b(build);
    EXPECT_EQ(composeUtility(&command, text, commandTable, commandTableRows, nearHome.c_str(), 1,
                             b.argc(), b.argv()),
              STATUS_LINE_TOO_LONG);
}

TEST(CommandLine, TheTableIsAParameter)
{
    const CommandRow table[] = {{"go", "%s/%s/go.exe", 1, " --fixed", "+", 0}};
    std::vector<std::string> words{"Zylcmd", "go", "a"};
    Argv a(words);
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    ASSERT_EQ(composeUtility(&command, text, table, 1, home, 1, a.argc(), a.argv()), 0);
    EXPECT_EQ(outerQuoted(command), R"(""C:\Z/bin/x64/go.exe" --fixed+"a"")");
    std::vector<std::string> build{"Zylcmd", "build"};
    Argv b(build);
    ASSERT_EQ(composeUtility(&command, text, table, 1, home, 1, b.argc(), b.argv()), 0);
    EXPECT_EQ(outerQuoted(command), R"("build")");
}

TEST(FrontEndLine, PassesEveryArgumentQuoted)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Zyl"}, R"(""C:\Z/bin/x64/Zylterm.exe"")"},
        {{"Zyl", "--vanilla", "-q"}, R"(""C:\Z/bin/x64/Zylterm.exe" "--vanilla" "-q"")"},
        {{"Zyl", "", "a\\\"b"}, R"(""C:\Z/bin/x64/Zylterm.exe" "" "a\\\"b"")"},
    };
    for (const auto &c : cases) {
        Argv a(c.first);
        static char text[COMMAND_BUFFER_SIZE];
        ChildCommand command;
        ASSERT_EQ(composeFrontEnd(&command, text, home, a.argc(), a.argv()), 0) << label(c.first);
        EXPECT_EQ(outerQuoted(command), c.second);
    }
    std::string prefix = R"(""C:\Z/bin/x64/Zylterm.exe")";
    size_t room = COMMAND_BUDGET - prefix.size() - 3;
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    Argv fits({"Zyl", std::string(room, 'x')});
    EXPECT_EQ(composeFrontEnd(&command, text, home, fits.argc(), fits.argv()), 0);
    Argv over({"Zyl", std::string(room + 1, 'x')});
    EXPECT_EQ(composeFrontEnd(&command, text, home, over.argc(), over.argv()), STATUS_LINE_TOO_LONG);

    ASSERT_EQ(composeHelp(&command, text, home), 0);
    EXPECT_EQ(outerQuoted(command), R"(""C:\Z/bin/x64/Zylterm.exe" --help")");
}

TEST(PathAssignment, PutsTheArchitectureDirectoryFirst)
{
    char buffer[64];
    EXPECT_EQ(formatPathAssignment(buffer, sizeof buffer, "C:\\Z", "C:\\w;D:\\x"), 27);
    EXPECT_STREQ(buffer, "PATH=C:\\Z\\bin/x64;C:\\w;D:\\x");
    EXPECT_EQ(formatPathAssignment(NULL, 0, "C:\\Z", NULL), 18);
    formatPathAssignment(buffer, sizeof buffer, "C:\\Z", NULL);
    EXPECT_STREQ(buffer, "PATH=C:\\Z\\bin/x64;");
}

TEST(PathAssignment, TheFrontEndsOwnEntryIsQuotedWhereASemicolonWouldSplitIt)
{
    struct {
        const char *home;
        const char *front;
    } cases[] = {
        {"C:\\Z", "C:\\Z\\bin/x64"},
        {"C:\\PROGRA~1\\Zyl", "C:\\PROGRA~1\\Zyl\\bin/x64"},
        {"C:\\x;y\\Zyl", "\"C:\\x;y\\Zyl\\bin/x64\""},
        {";", "\";\\bin/x64\""},
    };
    for (const auto &c : cases) {
        char buffer[64];
        EXPECT_EQ(formatPathFront(buffer, sizeof buffer, c.home), (int)strlen(c.front));
        EXPECT_STREQ(buffer, c.front);
        EXPECT_EQ(formatPathFront(NULL, 0, c.home), (int)strlen(c.front));
        char assignment[80];
        formatPathAssignment(assignment, sizeof assignment, c.home, "D:\\w");
        EXPECT_EQ(std::string(assignment), std::string("PATH=") + c.front + ";D:\\w");
    }
}

const std::set<std::string> directories = {"D:\\tmp", "D:\\temp", "D:\\t"};
int fakeIsDirectory(const char *path)
{
    return directories.count(path) ? 1 : 0;
}

struct TmpCase {
    const char *tmpDir, *temp, *tmp;
    const char *chosen; // null: TMPDIR stays
};

TEST(TmpDir, TakesTheFirstDirectoryElseTheUserDirectory)
{
    const TmpCase cases[] = {
        {"D:\\tmp", "D:\\temp", "D:\\t", nullptr},
        {"D:\\tmp", nullptr, nullptr, nullptr},
        {"D:\\file", "D:\\temp", "D:\\t", "D:\\temp"},
        {nullptr, "D:\\temp", nullptr, "D:\\temp"},
        {"", "D:\\file", "D:\\t", "D:\\t"},
        {nullptr, "", "D:\\t", "D:\\t"},
        {nullptr, nullptr, "D:\\t", "D:\\t"},
        {"D:\\file", "D:\\missing", "", "U"},
        {nullptr, nullptr, nullptr, "U"},
    };
    for (const TmpCase &c : cases) {
        const char *chosen = chooseTmpDir(c.tmpDir, c.temp, c.tmp, "U", fakeIsDirectory);
        std::string name = std::string(c.tmpDir ? c.tmpDir : "-") + " " + (c.temp ? c.temp : "-") +
                           " " + (c.tmp ? c.tmp : "-");
        if (c.chosen) {
            EXPECT_STREQ(chosen, c.chosen) << name;
        } else {
            EXPECT_EQ(chosen, nullptr) << name;
        }
    }
}

TEST(UsageText, IsExact)
{
    char buffer[USAGE_TEXT_SIZE];
    for (const char *name : {"Zyl CMD", "Zylcmd"}) {
        std::string expected = "Usage: " + std::string(name) + " command args\n\n" + expectedCommandList(name);
        EXPECT_EQ(shortUsageText(buffer, sizeof buffer, name), (int)expected.size());
        EXPECT_EQ(std::string(buffer), expected);
        expected = "\n\nOr: Zyl CMD command args\n\n" + expectedCommandList(name);
        EXPECT_EQ(longUsageTail(buffer, sizeof buffer, name), (int)expected.size());
        EXPECT_EQ(std::string(buffer), expected);
        texifyUsageText(buffer, sizeof buffer, name);
        EXPECT_EQ(std::string(buffer), "\nUsage: " + std::string(name) + " texify [options] filename\n");
    }
    // Cut short, the text still ends within the buffer.
    char small[40];
    EXPECT_GT(shortUsageText(small, sizeof small, "Zylcmd"), 40);
    EXPECT_EQ(std::string(small), std::string("Usage: Zylcmd command args\n\nwhere 'command' is one of:\n").substr(0, 39));
}

} // namespace
