// What the front ends act on is the text the user gave, or nothing: an
// argument the runtime would hand over replaced (a lone surrogate, a
// look-alike best fit turns into a plain letter) is refused before anything
// runs; a PATH entry that cannot be read exactly is skipped and reaches the
// child as it was; the site file sets only what it holds as text.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"
#include "script_tree.h"

using namespace zyltest;

namespace {

// U+FFFD in UTF-8: what the runtime makes of a lone surrogate.
const std::string replacement = "\xEF\xBF\xBD";

struct Route {
    const char *name;
    std::string prefix; // the program, quoted, and the words before the command
    int before;         // how many arguments come before the command word
};

class Exact : public ::testing::Test {
protected:
    void SetUp() override { staged = stageDispatchTree("exact"); }

    std::vector<Route> routes() const
    {
        return {{"Zylcmd", quoteArgument(staged.zylcmd), 0},
                {"Zyl CMD", quoteArgument(staged.zyl) + " CMD", 1},
                {"bin\\Zyl.exe CMD", quoteArgument(staged.launcher) + " CMD", 1}};
    }

    // `words` (escaped) after the route's prefix.
    RunResult runThrough(const Route &route, const std::string &words,
                         const std::vector<std::string> &variables = {})
    {
        return runEscaped(staged.tree, escaped(route.prefix) + " " + words, variables, staged.env);
    }

    std::string root() const { return staged.tree.root; }

    void writeSiteFile(const std::string &content) { zyltest::writeSiteFile(staged, content); }

    // The site file's report with the `listed` lines.
    std::string siteReport(const std::string &listed) const
    {
        return siteFileReport(staged, listed);
    }

    Staged staged;
};

std::string surrogateRefusal(int index, const std::string &shown, const char *unit)
{
    return crlf("command not run: argument " + std::to_string(index) + " (" + shown +
                ") cannot be read exactly: U+" + unit +
                " is a lone surrogate, which no code page holds\n");
}

void expectRefused(const RunResult &r, const std::string &message, const std::string &what)
{
    EXPECT_EQ(r.status, 1u) << what;
    EXPECT_EQ(r.err, message) << what;
    EXPECT_EQ(r.out, "") << what;
}

TEST_F(Exact, AProcessorCommandOnALoneSurrogateLeavesItsNamesakeAlone)
{
    std::string namesake = root() + "\\v" + replacement + ".txt";
    writeFile(namesake, "keep");
    for (const Route &route : routes()) {
        RunResult r = runThrough(route, "del v\\uD800.txt");
        expectRefused(r, surrogateRefusal(route.before + 2, "v\\uD800.txt", "D800"), route.name);
        EXPECT_EQ(readFile(namesake), "keep") << route.name;
    }
    EXPECT_TRUE(records(staged.tree).empty());
}

TEST_F(Exact, ABatchOutputFileOnALoneSurrogateIsNeitherCreatedNorItsNamesakeEmptied)
{
    writeFile(root() + "\\s.Zyl", "1+1\n");
    std::string namesake = root() + "\\o" + replacement + ".txt";
    writeFile(namesake, "earlier results");
    for (const Route &route : routes()) {
        RunResult r = runThrough(route, "BATCH s.Zyl o\\uDC01.txt");
        expectRefused(r, surrogateRefusal(route.before + 3, "o\\uDC01.txt", "DC01"), route.name);
        EXPECT_EQ(readFile(namesake), "earlier results") << route.name;
        EXPECT_FALSE(fileExists(root() + "\\s.Zylout")) << route.name;
    }
    EXPECT_TRUE(records(staged.tree).empty());
}

TEST_F(Exact, AProgramWordOnALoneSurrogateRunsNoNamesake)
{
    writeFile(root() + "\\t" + replacement + ".bat", "@echo ran> ran.txt\r\n");
    for (const Route &route : routes()) {
        RunResult r = runThrough(route, "t\\uD800 x");
        expectRefused(r, surrogateRefusal(route.before + 1, "t\\uD800", "D800"), route.name);
    }
    EXPECT_FALSE(fileExists(root() + "\\ran.txt"));
    EXPECT_TRUE(records(staged.tree).empty());
}

TEST_F(Exact, ACharacterBeyondTheBasicPlaneIsExactText)
{
    // A surrogate pair is one character, which UTF-8 holds: no refusal.
    for (const Route &route : routes()) {
        clearLog(staged.tree);
        RunResult r = runThrough(route, "zyltool \\uD83D\\uDE00");
        EXPECT_EQ(r.status, 0u) << route.name;
        EXPECT_EQ(r.err, "") << route.name;
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u) << route.name;
        EXPECT_EQ(argvOf(seen[0]).at(1), "\xF0\x9F\x98\x80") << route.name;
    }
}

TEST_F(Exact, APathEntryThatCannotBeReadIsSkippedAndReachesTheChildAsItWas)
{
    // The entry with the lone surrogate names no folder the search may use;
    // its U+FFFD namesake, which holds the program too, is never tried.
    placeProgram(staged.tree, "p" + replacement + "\\lonetool.exe", "zylrecorder");
    placeProgram(staged.tree, "tools\\lonetool.exe", "zylrecorder");
    std::string rest = *staged.env.at("PATH");
    std::string path = escaped(root()) + "\\p\\uD800;" + escaped(rest);
    for (const Route &route : routes()) {
        clearLog(staged.tree);
        RunResult r = runThrough(route, "lonetool", {"PATH=" + path});
        EXPECT_EQ(r.status, 0u) << route.name;
        EXPECT_EQ(r.err, "") << route.name;
        std::vector<nlohmann::json> seen = records(staged.tree);
        ASSERT_EQ(seen.size(), 1u) << route.name;
        EXPECT_EQ(seen[0].at("module").get<std::string>(), staged.tools + "\\lonetool.exe")
            << route.name;
        // The front end's folder first, the rest exactly as it was.
        EXPECT_EQ(seen[0].at("loneSurrogates").value("PATH", ""),
                  staged.home + "\\bin/x64;" + root() + "\\p\\uD800;" + rest)
            << route.name;
    }
}

TEST_F(Exact, ATempThatCannotBeReadIsNotTakenForTmpdir)
{
    // With TMPDIR unset, TEMP would be the choice; read inexactly it names
    // another folder, so the next candidate (TMP) is taken.
    makeDirectories(root() + "\\t" + replacement);
    makeDirectories(root() + "\\tmp");
    RunResult r = runThrough(routes()[0], "zyltool",
                             {"TEMP=" + escaped(root()) + "\\t\\uD800",
                              "TMP=" + escaped(root()) + "\\tmp"});
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.err, "");
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(envOf(seen[0], "TMPDIR"), root() + "\\tmp");
    EXPECT_EQ(seen[0].at("loneSurrogates").value("TEMP", ""), root() + "\\t\\uD800");
}

TEST_F(Exact, AHomeThatCannotBeReadIsLeftToTheChildAsItIs)
{
    // Set, though not readable: the user's, never replaced by the user
    // directory.
    RunResult r = runThrough(routes()[0], "zyltool", {"HOME=" + escaped(root()) + "\\h\\uDFFF"});
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.err, "");
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].at("loneSurrogates").value("HOME", ""), root() + "\\h\\uDFFF");
}

TEST(ExactScript, ZylscriptRefusesAScriptNameItCannotReadAndCallsNothing)
{
    Tree tree = makeScriptTree("exact script");
    writeFile(tree.root + "\\s" + replacement + ".Zyl", "1\n");
    for (const std::string &program : {scriptProgram(tree), tree.root + "\\bin\\Zylscript.exe"}) {
        RunResult r = runEscaped(tree, escaped(quoteArgument(program)) + " s\\uD800.Zyl");
        expectRefused(r, surrogateRefusal(1, "s\\uD800.Zyl", "D800"), program);
    }
    EXPECT_TRUE(libraryCalls(tree).empty());
    EXPECT_TRUE(programRecords(tree).empty());
}

// A copy of the program with its manifest's code-page value changed into
// one the system does not know: the copy runs under the locale's code page,
// as on a system that ignores the setting.
void placeWithoutUtf8Setting(const Tree &tree, const std::string &relativePath,
                             const std::string &target)
{
    std::string image = readFile(builtProgram(target));
    const std::string setting = ">UTF-8</activeCodePage>";
    size_t at = image.find(setting);
    ASSERT_NE(at, std::string::npos);
    image.replace(at, setting.size(), ">UTF-0</activeCodePage>");
    writeFile(tree.root + "\\" + relativePath, image);
}

TEST_F(Exact, WithoutTheUtf8SettingNoLookAlikeIsTakenForAPlainLetter)
{
    unsigned codePage = systemCodePage();
    if (codePage == 0 || codePage == CP_UTF8)
        GTEST_SKIP() << "the locale's code page is UTF-8: best fit never applies";
    placeWithoutUtf8Setting(staged.tree, "bin\\x64\\Zylcmd.exe", "Zylcmd");
    writeFile(root() + "\\victim.txt", "keep");
    std::string tail = " has no exact form in code page " + std::to_string(codePage) +
                       " and would be replaced\n";
    Route zylcmd = routes()[0];
    RunResult r = runThrough(zylcmd, "del \\uFF56ictim.txt");
    expectRefused(r, crlf("command not run: argument 2 (\\uFF56ictim.txt) cannot be read "
                          "exactly: U+FF56" + tail),
                  "look-alike");
    EXPECT_EQ(readFile(root() + "\\victim.txt"), "keep");
    // A full-width quote would become '"' and split the line elsewhere.
    r = runThrough(zylcmd, "zyltool \\uFF02a b\\uFF02");
    expectRefused(r, crlf("command not run: argument 2 (\\uFF02a) cannot be read exactly: "
                          "U+FF02" + tail),
                  "full-width quote");
    EXPECT_TRUE(records(staged.tree).empty());
    // Text the code page holds runs as ever.
    r = runThrough(zylcmd, "zyltool plain");
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(records(staged.tree).size(), 1u);
}

TEST_F(Exact, TheSiteFileSetsOnlyWhatItHoldsAsText)
{
    writeSiteFile("\xEF\xBB\xBFNAME=first\n"
                  "LATIN=C:\\\\Biblioth\xE8que\n"
                  "A=1\rB=2\rC=3\r\n"
                  "AFTER=caf\xC3\xA9\n");
    RunResult r = run(staged.tree, staged.zylcmd, {"zyltool"}, staged.env);
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.err, siteReport("      LATIN=C:\\\\Biblioth\\xE8que (bytes not valid in the code page)\n"
                                "      A=1\\rB=2\\rC=3 (a carriage return inside the line)\n"));
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(envOf(seen[0], "NAME"), "first");
    EXPECT_EQ(envOf(seen[0], "\xEF\xBB\xBFNAME"), std::nullopt);
    EXPECT_EQ(envOf(seen[0], "LATIN"), std::nullopt);
    EXPECT_EQ(envOf(seen[0], "A"), std::nullopt);
    EXPECT_EQ(envOf(seen[0], "AFTER"), "caf\xC3\xA9");
}

TEST_F(Exact, ASiteFileLineReferringToAVariableThatCannotBeReadIsNotSet)
{
    writeSiteFile("SEEN=${ODD-none}\nKEPT=${ZYL_HOME}\n");
    RunResult r = runThrough(routes()[0], "zyltool", {"ODD=a\\uD800b"});
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.err, siteReport("      SEEN=${ODD-none} (refers to a variable that cannot be read "
                                "exactly)\n"));
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(envOf(seen[0], "SEEN"), std::nullopt);
    EXPECT_EQ(envOf(seen[0], "KEPT"), slashed(staged.home));
    EXPECT_EQ(seen[0].at("loneSurrogates").value("ODD", ""), "a\\uD800b");
}

TEST(ExactPath, AnInstallationFolderHoldingASemicolonIsOneEntryInQuotes)
{
    // A folder without blanks, so that the home is its long form, ';' and
    // all: in the process's own folder, removed when the test ends.
    const std::string root = processFolder(false) + "\\exact;y";
    if (root.find(' ') != std::string::npos)
        GTEST_SKIP() << "the temporary folder holds a blank";
    Tree tree = treeAt(root);
    placeProgram(tree, "bin\\x64\\Zylcmd.exe", "Zylcmd");
    placeProgram(tree, "tools\\zyltool.exe", "zylrecorder");
    const char *path = getenv("PATH");
    RunResult r = run(tree, tree.root + "\\bin\\x64\\Zylcmd.exe", {"zyltool"},
                      {{"PATH", "\"" + tree.root + "\\tools\";" + (path ? path : "")}});
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.err, "");
    std::vector<nlohmann::json> seen = records(tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(envOf(seen[0], "PATH").value_or("").rfind("\"" + tree.root + "\\bin/x64\";\"" +
                                                             tree.root + "\\tools\";", 0),
              0u);
}

} // namespace
