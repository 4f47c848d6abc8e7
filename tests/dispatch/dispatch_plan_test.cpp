// The dispatcher's decisions: display name, path, start index, lines, PATH,
// TMPDIR and usage texts.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../unit/argument_vector.h"
#include "command_rows.h"
#include "../unit/command_text.h"
#include "dispatch_plan.h"
#include "expected_texts.h"
#include "quoting.h"
#include "zyl_options.h"
#include "usage_text.h"

namespace {

// Brackets keep word boundaries and empty words visible in a failure message: {"REMOVE", "p", ""}
// prints as [REMOVE][p][].
std::string label(const std::vector<std::string> &words)
{
    std::string out;
    for (const std::string &w : words)
        out += "[" + w + "]";
    return out;
}

// Pins how exactly the tail must match: Zylcmd or zylcmd, bare or followed by .exe in lower case.
// ZYLCMD.EXE, ZylCmd and Zylcmd.exe.bak all miss and get the default, "Zyl CMD", as do a
// one-letter name and an empty one.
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
    for (const auto &c : cases) {
        EXPECT_STREQ(displayNameOf(frontEndNamed(c.first)), c.second) << c.first;
    }
}

// The start index is given by hand here, not taken from zylStartIndex, so a failure points at the
// choice of path alone.
struct PathCase {
    int startIndex;
    std::vector<std::string> words;
    FrontEndName name;
    DispatchPath path;
};

// The start index is the position of the word to dispatch on, and 0 means that none was found. An
// index equal to argc, as in {2, {"Zyl", "CMD"}}, leaves no word there and gives the short usage.
// Help counts only at that position: "CMD -h" is usage, while "CMD build -h" goes to the command.
TEST(DispatchPath, IsChosenInOrder)
{
    // The same words can part by index and by name. ZYLHOME prints the home only with index 0, in
    // element 1 and in capitals; with index 1 or 2 it is an ordinary command word. A lone -h at
    // index 1 gives the long usage under NAMED_ZYL_CMD but the short one under NAMED_ZYLCMD.
    const PathCase cases[] = {
        {0, {"Zyl"}, NAMED_ZYL_CMD, DISPATCH_FRONT_END},
        {0, {"Zyl", "--vanilla", "-q"}, NAMED_ZYL_CMD, DISPATCH_FRONT_END},
        {0, {"Zyl", "ZYLHOME"}, NAMED_ZYL_CMD, DISPATCH_PRINT_HOME},
        {0, {"Zyl", "ZYLHOME", "more"}, NAMED_ZYL_CMD, DISPATCH_PRINT_HOME},
        {0, {"Zyl", "zylhome"}, NAMED_ZYL_CMD, DISPATCH_FRONT_END},
        {0, {"Zyl", "x", "ZYLHOME"}, NAMED_ZYL_CMD, DISPATCH_FRONT_END},
        // Element 0 is the program's name, whatever it reads.
        {0, {"-h"}, NAMED_ZYL_CMD, DISPATCH_FRONT_END},
        {0, {}, NAMED_ZYL_CMD, DISPATCH_SHORT_USAGE},
        {1, {"Zyl", "-h"}, NAMED_ZYL_CMD, DISPATCH_LONG_USAGE},
        {1, {"Zyl", "--help"}, NAMED_ZYL_CMD, DISPATCH_LONG_USAGE},
        {1, {"Zylcmd", "-h"}, NAMED_ZYLCMD, DISPATCH_SHORT_USAGE},
        {1, {"Zylcmd", "--help", "x"}, NAMED_ZYLCMD, DISPATCH_COMMAND},
        {1, {"Zylcmd", "-H"}, NAMED_ZYLCMD, DISPATCH_COMMAND},
        {1, {"Zylcmd"}, NAMED_ZYLCMD, DISPATCH_SHORT_USAGE},
        {1, {"Zylcmd", "ZYLHOME"}, NAMED_ZYLCMD, DISPATCH_COMMAND},
        {2, {"Zyl", "CMD"}, NAMED_ZYL_CMD, DISPATCH_SHORT_USAGE},
        {2, {"Zyl", "CMD", "--help"}, NAMED_ZYL_CMD, DISPATCH_SHORT_USAGE},
        {2, {"Zyl", "CMD", "-h"}, NAMED_ZYL_CMD, DISPATCH_SHORT_USAGE},
        {2, {"Zyl", "CMD", "build", "-h"}, NAMED_ZYL_CMD, DISPATCH_COMMAND},
        {2, {"Zyl", "CMD", "ZYLHOME"}, NAMED_ZYL_CMD, DISPATCH_COMMAND},
        {3, {"Zyl", "--vanilla", "CMD"}, NAMED_ZYL_CMD, DISPATCH_SHORT_USAGE},
    };
    for (const PathCase &c : cases) {
        ArgumentVector a(c.words);
        EXPECT_EQ(chooseDispatchPath(c.startIndex, a.argc(), a.argv(), c.name), c.path)
            << c.startIndex << " " << label(c.words);
    }
}

// Here words holds the whole argument vector, program name included, so startIndex can be read as
// a position in it.
struct StartCase {
    std::vector<std::string> words;
    int startIndex;
    std::vector<std::string> assignments; // in order
};

// The result is the index after the first CMD, so {"Zyl", "--vanilla", "CMD", "INSTALL", "pkg"}
// gives 3, the place of INSTALL. Without CMD it is 0. A help option ends the search with 1 only as
// element 1: after --vanilla it is passed over, and "--vanilla -h CMD" gives 4.
TEST(ZylStartIndex, FindsTheCommandWordAndTheOptionsBeforeCmd)
{
    // The value of each variable is a single carriage return, not an empty string, and the
    // comparison below covers it.
    const std::string u = "ZYL_PROFILE_USER=\r", p = "ZYL_PROFILE=\r", e = "ZYL_ENVIRON=\r",
                      eu = "ZYL_ENVIRON_USER=\r";
    // The assignments follow the order of the options and, within one option, the order of its own
    // list: --no-site-file gives p, then --no-environ gives e and eu. Options after CMD, or with
    // no CMD at all, add nothing, and neither does --VANILLA, as case matters.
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
        ArgumentVector a(c.words);
        int optionCount = -1;
        EXPECT_EQ(zylStartIndex(a.argc(), a.argv(), &optionCount), c.startIndex) << label(c.words);
        std::vector<std::string> assignments;
        // The options begin at element 1, after the program name, so the bound is inclusive. Each
        // option's list ends at a null pointer, and an option that sets nothing, such as -q, has
        // an empty list.
        for (int i = 1; i <= optionCount; i++)
            for (const char *const *s = optionAssignments(a.argv()[i]); *s; s++)
                assignments.push_back(*s);
        EXPECT_EQ(assignments, c.assignments) << label(c.words);
    }
}

// There is no trailing separator: the row templates add a forward slash themselves, which is why
// the expected lines mix both kinds, as in C:\Z/bin/x64/open.exe.
const char home[] = "C:\\Z";

// The expected line includes the outer quotes that outerQuoted puts round the whole command.
struct LineCase {
    std::vector<std::string> words; // the command word first
    ComposeOutcome outcome;
    std::string line;
};

// Filled by compose() and read afterwards by the test that checks the program's position. It holds
// good only until the next compose(), which replaces the argument vector and overwrites the text
// behind it.
ChildCommand lastCommand;

// The command as its line in the outer-quote form, or "" when not composed.
// The row of argv[1], as the dispatcher finds it before it composes.
const CommandRow *rowOf(const CommandRow *table, size_t rows, char **argv)
{
    // Element 1 is read without a look at argc, so the vector must hold a word after the program
    // name.
    return findCommand(table, rows, argv[1]);
}

// Puts "Zylcmd" in front of the words, so that words[0] becomes argv[1] and matches the start
// index of 1 passed on below.
std::string compose(const std::vector<std::string> &words, ComposeOutcome *outcome)
{
    std::vector<std::string> all{"Zylcmd"};
    all.insert(all.end(), words.begin(), words.end());
    // The command points into its argument vector, kept with it.
    static std::unique_ptr<ArgumentVector> a;
    // This frees the vector of the previous call, so nothing from an earlier lastCommand may be
    // used past this point.
    a.reset(new ArgumentVector(all));
    // Static, so that the text is still there when a test reads lastCommand after the return; each
    // call writes over it.
    static char text[COMMAND_BUFFER_SIZE];
    *outcome = composeUtility(&lastCommand, text, rowOf(commandTable, commandTableRows, a->argv()),
                              home, 1, a->argc(), a->argv());
    return *outcome == COMPOSED ? outerQuoted(lastCommand) : std::string();
}

// Only the arguments' share is spelled out per case; the fixed part comes from the table of
// command_rows.h, so a change to a row's text is made there and not in every case.
struct RowLineCase {
    std::vector<std::string> words; // the command word first
    ComposeOutcome outcome;
    std::string added; // what the arguments add to the row's fixed line
};

TEST(CommandLine, EveryRowComposesItsTemplate)
{
    // The line in the outer-quote form: the row's fixed line, then what the
    // arguments add.
    const RowLineCase cases[] = {
        {{"INSTALL"}, COMPOSED, ""},
        {{"INSTALL", "a", "b c"}, COMPOSED, R"(nextArg"a"nextArg"b c")"},
        {{"REMOVE"}, COMPOSED, ""},
        {{"REMOVE", "p", ""}, COMPOSED, R"( "p" "")"},
        {{"build", "mypkg"}, COMPOSED, R"(nextArg"mypkg")"},
        {{"check"}, COMPOSED, ""},
        {{"Zylprof", "say \"hi\""}, COMPOSED, R"(nextArg"say \"hi\"")"},
        {{"texify"}, COMPOSE_NEEDS_ARGUMENT, ""},
        {{"texify", "doc.tex"}, COMPOSED, R"( "doc.tex")"},
        {{"SHLIB", "a.c"}, COMPOSED, R"( "a.c")"},
        {{"Zyldiff", "x", "y"}, COMPOSED, R"(nextArg"x"nextArg"y")"},
        {{"Zyldconv"}, COMPOSED, ""},
        {{"Zyld2txt", "f.Zyld"}, COMPOSED, R"(nextArg"f.Zyld")"},
        {{"Zyld2txt"}, COMPOSED, ""},
        {{"Zyld2pdf", "C:\\dir\\"}, COMPOSED, R"(nextArg"C:\dir\\")"},
        {{"Dezavo", "v"}, COMPOSED, R"(nextArg"v")"},
        {{"Rurevor", "v"}, COMPOSED, R"(nextArg"v")"},
        {{"config"}, COMPOSED, ""},
        {{"config", "--cppflags"}, COMPOSED, R"( "--cppflags")"},
        {{"open"}, COMPOSED, ""},
        {{"open", "a b.pdf"}, COMPOSED, R"( "a b.pdf")"},
    };
    std::set<std::string> covered;
    for (const RowLineCase &c : cases) {
        ComposeOutcome outcome = COMPOSE_TOO_LONG;
        std::string line = compose(c.words, &outcome);
        EXPECT_EQ(outcome, c.outcome) << label(c.words);
        const CommandRowCase *row = commandRowCase(c.words[0]);
        // This has to be an ASSERT, since the next line dereferences the row.
        ASSERT_NE(row, nullptr) << c.words[0];
        std::string expected = "\"" + fillHome(row->body, home) + c.added + "\"";
        // A case that is not composed expects an empty line, as for texify without its file name.
        EXPECT_EQ(line, c.outcome == COMPOSED ? expected : "") << label(c.words);
        covered.insert(c.words[0]);
    }
    // Each row but the batch runner's, which composes its own line
    // (tests/batch/batch_plan_test.cpp): that one is BATCH, and only that.
    for (size_t i = 0; i < commandTableRows; i++) {
        // A row added to commandTable fails here until the cases above have one for its word. The
        // first check works both ways: BATCH must be marked as the batch runner, and no other row
        // may be.
        const CommandRow &row = commandTable[i];
        EXPECT_EQ(row.batchRunner != 0, strcmp(row.word, "BATCH") == 0) << row.word;
        EXPECT_TRUE(row.batchRunner || covered.count(row.word)) << row.word;
    }
}

// A word without a row is run by its own name, unless it ends in .pl or .sh, when perl or sh is
// put in front. The match minds case and needs the dot, so x.SH, sh and pl run as they stand,
// while .sh alone counts as a script. Row words mind case too: install and Check end up here.
TEST(CommandLine, OtherWordsTakeTheFallback)
{
    const LineCase cases[] = {
        {{"script.pl", "a"}, COMPOSED, R"("perl script.pl "a"")"},
        {{"tool.sh"}, COMPOSED, R"("sh tool.sh")"},
        {{"make", "-j", "4"}, COMPOSED, R"("make "-j" "4"")"},
        {{"install", "p"}, COMPOSED, R"("install "p"")"},
        {{"Check"}, COMPOSED, R"("Check")"},
        {{"ZYLHOME"}, COMPOSED, R"("ZYLHOME")"},
        {{"BATCH2"}, COMPOSED, R"("BATCH2")"},
        {{"x.SH"}, COMPOSED, R"("x.SH")"},
        {{"sh"}, COMPOSED, R"("sh")"},
        {{"pl"}, COMPOSED, R"("pl")"},
        {{".sh"}, COMPOSED, R"("sh .sh")"},
        // The word is copied as typed; one that the command processor would
        // not read as one name stands in quotes, so the program named runs.
        {{"my tool", "a"}, COMPOSED, R"(""my tool" "a"")"},
        // A script for sh or perl reaches it as one word.
        {{"my tool.sh", "a"}, COMPOSED, R"("sh "my tool.sh" "a"")"},
        {{"tab\there.pl"}, COMPOSED, "\"perl \"tab\there.pl\"\""},
        {{"say \"hi\".sh"}, COMPOSED, R"("sh "say \"hi\".sh"")"},
        {{"C:\\a b\\"}, COMPOSED, R"(""C:\a b\"")"},
        {{"C:\\a;b\\zb.bat"}, COMPOSED, R"(""C:\a;b\zb.bat"")"},
        {{"x,y=z\tw"}, COMPOSED, "\"\"x,y=z\tw\"\""},
    };
    for (const LineCase &c : cases) {
        ComposeOutcome outcome = COMPOSE_TOO_LONG;
        // compose() must run before the next line, which reads the outcome it stores.
        EXPECT_EQ(compose(c.words, &outcome), c.line) << label(c.words);
        EXPECT_EQ(outcome, c.outcome) << label(c.words);
    }
}

// Checks the program's name as recorded apart from the line, which has to agree with how the line
// begins.
TEST(CommandLine, SaysWhereItsProgramStands)
{
    const struct {
        std::vector<std::string> words;
        // Nonzero when the name stands in quotes in the line; program then holds it without them,
        // as for my tool.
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
        ComposeOutcome outcome = COMPOSE_TOO_LONG;
        std::string line = compose(c.words, &outcome);
        // After a refusal lastCommand would say nothing about this case, so the test stops here.
        ASSERT_EQ(outcome, COMPOSED) << label(c.words);
        EXPECT_EQ(lastCommand.programQuoted, c.quoted) << line;
        // Ctrl-C is ours to answer while a utility command runs.
        EXPECT_EQ(lastCommand.interruptShield, 0) << line;
        EXPECT_EQ(std::string(lastCommand.program), c.program) << line;
    }
}

// The length the line has before its arguments.
size_t prefixLength(const std::string &word, size_t separator)
{
    // For "other" the line is "other """ inside its outer quotes, 10 characters in all, and 10 - 1
    // - 3 gives 6: the five letters and the opening outer quote, which the budget counts as well.
    ComposeOutcome outcome = COMPOSE_TOO_LONG;
    // Less the separator, the empty argument's "" and the closing quote.
    return compose({word, ""}, &outcome).size() - separator - 3;
}

// Finds the longest argument that fits each row and then goes one byte over, so a limit that is
// off by one fails in one direction or the other.
TEST(CommandLine, KeepsToTheBudgetExactly)
{
    // " " rows: L + 1 + (E + 2) <= 9900; "nextArg" rows: L + 7 + (E + 2) <= 9900.
    const std::pair<const char *, size_t> rows[] = {
        {"REMOVE", 1}, {"open", 1}, {"texify", 1}, {"other", 1}, {"build", 7}, {"Zyld2txt", 7}};
    for (const auto &row : rows) {
        const char *word = row.first;
        size_t separator = row.second;
        size_t prefix = prefixLength(word, separator);
        // The 2 stands for the argument's own quotes. For "other" the prefix is 6, so the room is
        // 9900 - 6 - 1 - 2 = 9891.
        size_t room = DISPATCH_BUDGET_BYTES - prefix - separator - 2;
        ComposeOutcome outcome = COMPOSE_TOO_LONG;
        std::string fits = compose({word, std::string(room, 'x')}, &outcome);
        EXPECT_EQ(outcome, COMPOSED) << word;
        // One more than the budget, because the closing outer quote is not counted in it.
        EXPECT_EQ(fits.size(), (size_t)DISPATCH_BUDGET_BYTES + 1) << word;
        compose({word, std::string(room + 1, 'x')}, &outcome);
        EXPECT_EQ(outcome, COMPOSE_TOO_LONG) << word;

        // Quoting counts: a trailing backslash is doubled, a quote escaped.
        compose({word, std::string(room - 1, 'x') + "\\"}, &outcome);
        // The room - 1 letters and a backslash written twice come to room + 1 bytes, one too many.
        // With room - 2 letters the same ending fits exactly, which shows that the escaped length
        // is what counts.
        EXPECT_EQ(outcome, COMPOSE_TOO_LONG) << word;
        compose({word, std::string(room - 2, 'x') + "\\"}, &outcome);
        EXPECT_EQ(outcome, COMPOSED) << word;
        compose({word, std::string(room - 1, 'x') + "\""}, &outcome);
        EXPECT_EQ(outcome, COMPOSE_TOO_LONG) << word;

        // A later argument that does not fit refuses the whole line.
        compose({word, "a", std::string(room, 'x')}, &outcome);
        // The second argument would fit alone; the "a" before it has already used its separator
        // and three bytes.
        EXPECT_EQ(outcome, COMPOSE_TOO_LONG) << word;
    }
}

// The limit also holds for parts that are not arguments: the command word, the interpreter put
// before a script, and the home directory.
TEST(CommandLine, RefusesAnOverLongCommandWordOrHome)
{
    ComposeOutcome outcome = COMPOSE_TOO_LONG;
    // The opening outer quote takes one byte of the budget, so 9899 letters fit and 9900 do not.
    compose({std::string(DISPATCH_BUDGET_BYTES - 1, 'w')}, &outcome);
    EXPECT_EQ(outcome, COMPOSED);
    compose({std::string(DISPATCH_BUDGET_BYTES, 'w')}, &outcome);
    EXPECT_EQ(outcome, COMPOSE_TOO_LONG);
    // The word has 9898 characters with its ending, and "sh " and the outer quote raise that to
    // 9902, so the added interpreter must be counted too.
    compose({std::string(DISPATCH_BUDGET_BYTES - 5, 'w') + ".sh"}, &outcome);
    EXPECT_EQ(outcome, COMPOSE_TOO_LONG);
    compose({std::string(20000, 'w')}, &outcome);
    EXPECT_EQ(outcome, COMPOSE_TOO_LONG);

    // A home so long that the template would be cut short is refused, not
    // run truncated.
    std::string longHome(9950, 'h');
    std::vector<std::string> words{"Zylcmd", "open"};
    ArgumentVector a(words);
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    EXPECT_EQ(composeUtility(&command, text, rowOf(commandTable, commandTableRows, a.argv()),
                             longHome.c_str(), 1, a.argc(), a.argv()),
              COMPOSE_TOO_LONG);
    // An argc of 1 passes no arguments on, so the home alone causes the refusal.
    EXPECT_EQ(composeFrontEnd(&command, text, longHome.c_str(), 1, a.argv()), COMPOSE_TOO_LONG);
    EXPECT_EQ(composeHelp(&command, text, longHome.c_str()), COMPOSE_TOO_LONG);
    // Nor is one that leaves no room for the fixed words.
    std::string nearHome(DISPATCH_BUDGET_BYTES - 40, 'h');
    // This home leaves 40 bytes. The outer quote, the program's two quotes and
    // /bin/x64/Zylterm.exe take 23 of them, and the 17 that remain are too few for the fixed words
    // of the build row.
    std::vector<std::string> build{"Zylcmd", "build"};
    ArgumentVector b(build);
    EXPECT_EQ(composeUtility(&command, text, rowOf(commandTable, commandTableRows, b.argv()),
                             nearHome.c_str(), 1, b.argc(), b.argv()),
              COMPOSE_TOO_LONG);
}

// composeUtility works from the row it is handed and does not consult commandTable itself.
TEST(CommandLine, TheTableIsAParameter)
{
    // The first %s takes the home and the second bin/x64. The 1 puts the program in quotes, "
    // --fixed" follows it, and "+" goes before the argument with no space added.
    const CommandRow table[] = {{"go", "%s/%s/go.exe", 1, " --fixed", "+", 0, 0}};
    std::vector<std::string> words{"Zylcmd", "go", "a"};
    ArgumentVector a(words);
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    ASSERT_EQ(composeUtility(&command, text, rowOf(table, 1, a.argv()), home, 1, a.argc(), a.argv()), COMPOSED);
    EXPECT_EQ(outerQuoted(command), R"(""C:\Z/bin/x64/go.exe" --fixed+"a"")");
    // build has a row in commandTable but none in this table, so it takes the fallback and comes
    // out as the bare word.
    std::vector<std::string> build{"Zylcmd", "build"};
    ArgumentVector b(build);
    ASSERT_EQ(composeUtility(&command, text, rowOf(table, 1, b.argv()), home, 1, b.argc(), b.argv()), COMPOSED);
    EXPECT_EQ(outerQuoted(command), R"("build")");
}

// Element 0 is dropped and the rest are quoted one by one, empty ones included. In a\"b the
// backslash before the quote is doubled and the quote escaped, which makes three backslashes in
// the line.
TEST(FrontEndLine, PassesEveryArgumentQuoted)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Zyl"}, R"(""C:\Z/bin/x64/Zylterm.exe"")"},
        {{"Zyl", "--vanilla", "-q"}, R"(""C:\Z/bin/x64/Zylterm.exe" "--vanilla" "-q"")"},
        {{"Zyl", "", "a\\\"b"}, R"(""C:\Z/bin/x64/Zylterm.exe" "" "a\\\"b"")"},
    };
    for (const auto &c : cases) {
        ArgumentVector a(c.first);
        static char text[COMMAND_BUFFER_SIZE];
        ChildCommand command;
        ASSERT_EQ(composeFrontEnd(&command, text, home, a.argc(), a.argv()), COMPOSED) << label(c.first);
        // The front end answers Ctrl-C; we stay to pass on its status.
        EXPECT_EQ(command.interruptShield, 1) << label(c.first);
        EXPECT_EQ(outerQuoted(command), c.second);
    }
    // Holds the opening outer quote but not the closing one, in keeping with what the budget
    // counts. That is 27 bytes, and a space and two quotes take 3 more, so the room is 9900 - 27 -
    // 3 = 9870.
    std::string prefix = R"(""C:\Z/bin/x64/Zylterm.exe")";
    size_t room = DISPATCH_BUDGET_BYTES - prefix.size() - 3;
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    ArgumentVector fits({"Zyl", std::string(room, 'x')});
    EXPECT_EQ(composeFrontEnd(&command, text, home, fits.argc(), fits.argv()), COMPOSED);
    ArgumentVector over({"Zyl", std::string(room + 1, 'x')});
    EXPECT_EQ(composeFrontEnd(&command, text, home, over.argc(), over.argv()), COMPOSE_TOO_LONG);

    // The help line is a fixed one: --help is unquoted, and unlike the front end's own line it
    // leaves the interrupt shield off.
    ASSERT_EQ(composeHelp(&command, text, home), COMPOSED);
    EXPECT_EQ(command.interruptShield, 0);
    EXPECT_EQ(outerQuoted(command), R"(""C:\Z/bin/x64/Zylterm.exe" --help")");
}

// A semicolon separates entries in PATH, so a home that contains one has its whole entry quoted;
// other homes go in bare.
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
        // The result is the length without the terminator, quotes included: 11 for the home ";".
        EXPECT_EQ(formatPathFront(buffer, sizeof buffer, c.home), (int)strlen(c.front));
        EXPECT_STREQ(buffer, c.front);
        // With no buffer and a size of 0 the call only measures, so a caller can learn the length
        // before it allocates.
        EXPECT_EQ(formatPathFront(NULL, 0, c.home), (int)strlen(c.front));
    }
}

// Stands in for the file system. D:\file and D:\missing are simply not listed, so a plain file and
// an absent path look alike to the code under test.
const std::set<std::string> directories = {"D:\\tmp", "D:\\temp", "D:\\t"};
int fakeIsDirectory(const char *path)
{
    return directories.count(path) ? 1 : 0;
}

// A null field is a variable that is not set, as distinct from one set to an empty string; the
// cases cover both.
struct TmpCase {
    const char *tmpDir, *temp, *tmp;
    const char *chosen; // null: TMPDIR stays
};

// The order is TMPDIR, TEMP, TMP and then the user directory, here "U". Unset, empty and
// non-directory values are passed over alike. If TMPDIR itself is a directory the answer is null,
// since there is nothing to change.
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
        // The dash marks an unset variable and also keeps a null pointer out of std::string, which
        // may not be built from one.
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
        // This heading names Zyl CMD for both names; only the command list after it follows the
        // name passed in.
        expected = "\n\nOr: Zyl CMD command args\n\n" + expectedCommandList(name);
        EXPECT_EQ(longUsageTail(buffer, sizeof buffer, name), (int)expected.size());
        EXPECT_EQ(std::string(buffer), expected);
        texifyUsageText(buffer, sizeof buffer, name);
        EXPECT_EQ(std::string(buffer), "\nUsage: " + std::string(name) + " texify [options] filename\n");
    }
    // Cut short, the text still ends within the buffer.
    char small[40];
    // The result is the full length the text would need, not what was stored, so a caller can tell
    // that it was cut.
    EXPECT_GT(shortUsageText(small, sizeof small, "Zylcmd"), 40);
    // 39 characters and the terminator fill the 40 bytes; the cut falls inside "where 'command'",
    // after "where 'comm".
    EXPECT_EQ(std::string(small), std::string("Usage: Zylcmd command args\n\nwhere 'command' is one of:\n").substr(0, 39));
}

} // namespace
