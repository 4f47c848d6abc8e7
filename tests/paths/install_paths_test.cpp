// Installations under paths whose multi-byte characters straddle the byte
// offsets where a doubling buffer of the module path grows (16, 32, 64, 128):
// the home each program finds, the program each front end starts and the
// console front end Zylscript composes all lie inside the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "script_tree.h"

using namespace zyltest;
using json = nlohmann::json;

namespace {

// A character placed so that `before` of its bytes come before `offset`
// (counted from the start of the module path) and the rest from it on.
struct Straddle {
    const char *character; // UTF-8, 2 to 4 bytes
    size_t offset;
    size_t before;
};

struct TreeName {
    const char *label;
    const char *start; // the path up to the first filler, below C:
    bool blanks;       // the filler holds blanks
    std::vector<Straddle> straddles;
};

// Named by its label in test reports.
void PrintTo(const TreeName &name, std::ostream *out)
{
    *out << name.label;
}

// "C:\" + start, then filler and the characters at their places, then a
// suffix that keeps parallel runs apart.
std::string composeRoot(const TreeName &name)
{
    std::string root = std::string("C:\\") + name.start;
    const std::string filler = name.blanks ? "ab cd ef " : "abcdefgh";
    size_t next = 0;
    for (const Straddle &s : name.straddles) {
        while (root.size() < s.offset - s.before)
            root += filler[next++ % filler.size()];
        root += s.character;
    }
    return root + "-" + std::to_string(GetCurrentProcessId());
}

const TreeName treeNames[] = {
    {"TwoByteNoBlanks", "zyl", false,
     {{"\xc3\xa9", 16, 1}, {"\xc3\xbc", 32, 1}, {"\xc3\xb1", 64, 1}, {"\xc3\xb6", 128, 1}}},
    {"ThreeByteBlanks", "Zyl ", true,
     {{"\xe4\xb8\xad", 16, 2}, {"\xe6\x96\x87", 32, 1}, {"\xe5\xad\x97", 64, 2},
      {"\xe8\xaa\x9e", 128, 1}}},
    {"FourByteBlanks", "Zyl ", true,
     {{"\xf0\x9d\x84\x9e", 16, 3}, {"\xf0\x9d\x84\x9e", 32, 2}, {"\xf0\x9f\x98\x80", 64, 1},
      {"\xf0\x9d\x84\x9e", 128, 3}}},
    {"MixedNoBlanks", "zyl", false,
     {{"\xd0\x96", 16, 1}, {"\xe4\xb8\xad", 32, 2}, {"\xf0\x9d\x84\x9e", 64, 1},
      {"\xc3\xbc", 128, 1}}},
    // A Cyrillic user name under C:\Users is enough: its last letter
    // straddles offset 16.
    {"CyrillicUserFolder",
     "users\\\xd0\x96\xd0\xbe\xd1\x80\xd0\xb6 \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xbe\xd0\xb2\\Zyl",
     true, {}},
};

// The same file, whichever form (long or 8.3) each path is in.
bool sameFile(const std::string &a, const std::string &b)
{
    return fileExists(a) && fileExists(b) && _stricmp(shortPath(a).c_str(), shortPath(b).c_str()) == 0;
}

class InstallPath : public ::testing::TestWithParam<TreeName> {
protected:
    void SetUp() override
    {
        tree.root = composeRoot(GetParam());
        tree.log = tree.root + "\\standin.log";
        removeTree(tree);
        makeDirectories(tree.root);
        placeProgram(tree, "bin\\Zyl.exe", "Zyllauncher");
        placeProgram(tree, "bin\\i386\\Zyl.exe", "zylrecorder");
        placeProgram(tree, "bin\\x64\\Zyl.exe", "Zyl");
        placeProgram(tree, "bin\\x64\\Zylcmd.exe", "Zylcmd");
        placeScriptPrograms(tree);
        // The programs find the home in its short form when it holds blanks.
        home = tree.root.find(' ') == std::string::npos ? tree.root : shortPath(tree.root);
    }
    void TearDown() override
    {
        removeTree(tree);
        // The folders above the tree that this test made, when empty.
        std::string parent = tree.root.substr(0, tree.root.find_last_of('\\'));
        while (parent.size() > 3 && RemoveDirectoryW(widen(parent).c_str()))
            parent = parent.substr(0, parent.find_last_of('\\'));
    }

    // The one record the run left, which must be of `program` in the tree.
    json onlyRecordOf(const std::string &program)
    {
        std::vector<json> seen = records(tree);
        clearLog(tree);
        EXPECT_EQ(seen.size(), 1u) << program;
        if (seen.size() != 1)
            return json::object();
        EXPECT_TRUE(sameFile(seen[0].at("module").get<std::string>(), tree.root + "\\" + program))
            << seen[0].at("module").get<std::string>();
        return seen[0];
    }

    Tree tree;
    std::string home;
};

TEST_P(InstallPath, TheTreeNameStraddlesTheGrowthPoints)
{
    std::string root = tree.root;
    for (const Straddle &s : GetParam().straddles) {
        std::string character = s.character;
        EXPECT_EQ(root.compare(s.offset - s.before, character.size(), character), 0)
            << s.character << " at " << s.offset;
    }
    std::string module = root + "\\bin\\x64\\Zylscript.exe";
    EXPECT_LT(widen(module).size(), 259u) << "Wine starts no program from a longer path";
}

TEST_P(InstallPath, ZylPrintsTheHome)
{
    RunResult r = run(tree, tree.root + "\\bin\\x64\\Zyl.exe", {"ZYLHOME"});
    EXPECT_EQ(r.status, 0u) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, home);
}

TEST_P(InstallPath, TheLauncherStartsTheArchitecturesProgramOfTheTree)
{
    RunResult r = run(tree, tree.root + "\\bin\\Zyl.exe", {"--arch", "32", "a b"});
    EXPECT_EQ(r.status, 0u) << r.err;
    json record = onlyRecordOf("bin\\i386\\Zyl.exe");
    EXPECT_EQ(argvOf(record), (std::vector<std::string>{home + "\\bin\\i386\\Zyl.exe", "a b"}));

    // Through the tree's own bin\x64\Zyl.exe on to its console front end.
    r = run(tree, tree.root + "\\bin\\Zyl.exe", {"--vanilla"});
    EXPECT_EQ(r.status, 0u) << r.err;
    record = onlyRecordOf("bin\\x64\\Zylterm.exe");
    EXPECT_EQ(argvOf(record), (std::vector<std::string>{home + "/bin/x64/Zylterm.exe", "--vanilla"}));
}

TEST_P(InstallPath, ZylcmdBuildStartsTheFrontEndOfTheTree)
{
    RunResult r = run(tree, tree.root + "\\bin\\x64\\Zylcmd.exe", {"build", "mypkg"});
    EXPECT_EQ(r.status, 0u) << r.err;
    json record = onlyRecordOf("bin\\x64\\Zylterm.exe");
    ASSERT_FALSE(argvOf(record).empty());
    EXPECT_EQ(argvOf(record)[0], home + "/bin/x64/Zylterm.exe");
}

// A batch script named by its path in the tree takes the command
// processor's road, with its checks, whatever characters the path holds.
TEST_P(InstallPath, ABatchScriptNamedByPathGetsTheProcessorsChecks)
{
    const std::string script = tree.root + "\\bin\\zb.bat";
    writeFile(script, "@\"%~dp0x64\\Zylterm.exe\" %*\r\n");
    const std::string zylcmd = tree.root + "\\bin\\x64\\Zylcmd.exe";
    RunResult r = run(tree, zylcmd, {script, "a b", "\xc3\xa9"});
    EXPECT_EQ(r.status, 0u) << r.err;
    json record = onlyRecordOf("bin\\x64\\Zylterm.exe");
    std::vector<std::string> argv = argvOf(record);
    ASSERT_EQ(argv.size(), 3u);
    EXPECT_EQ(afterProgram(argv), (std::vector<std::string>{"a b", "\xc3\xa9"}));

    clearLog(tree);
    r = run(tree, zylcmd, {script, "%PATH%"});
    EXPECT_EQ(r.status, 1u);
    EXPECT_EQ(r.err.rfind("command not run: ", 0), 0u) << r.err;
    EXPECT_TRUE(records(tree).empty());
}

TEST_P(InstallPath, ZylscriptRelaunchesTheFrontEndBesideIt)
{
    wchar_t path[32768];
    DWORD length = GetEnvironmentVariableW(L"PATH", path, 32768);
    ASSERT_LT(length, 32768u);
    EnvChanges env = {
        {"ZYL_STANDIN_REDIRECTION_TTY_0", "1"},
        {"ZYL_STANDIN_REDIRECTION_TTY_1", "1"},
        {"PATH", tree.root + "\\adapter;" + narrow(std::wstring(path, length))},
    };
    std::string line = quoteArgument(tree.root + "\\bin\\x64\\Zylscript.exe") + " s.Zyl";
    RunResult r = runLine(tree, line, env, "", INPUT_PIPE);
    EXPECT_EQ(r.status, 0u) << r.err;
    std::vector<json> seen;
    for (const json &record : records(tree))
        if (record.contains("program"))
            seen.push_back(record);
    ASSERT_EQ(seen.size(), 3u) << "the adapter's probe, the adapter, the front end";
    const std::string frontEnd = tree.root + "\\bin\\x64\\Zylterm.exe";
    EXPECT_EQ(argvOf(seen[1]).at(1), frontEnd);
    EXPECT_TRUE(sameFile(seen[2].at("module").get<std::string>(), frontEnd))
        << seen[2].at("module").get<std::string>();
    EXPECT_EQ(argvOf(seen[2]).at(0), frontEnd);
}

INSTANTIATE_TEST_SUITE_P(Trees, InstallPath, ::testing::ValuesIn(treeNames),
                         [](const ::testing::TestParamInfo<TreeName> &tried) {
                             return std::string(tried.param.label);
                         });

} // namespace
