// The harness's own promises: one UTF-8 conversion, test trees in a folder
// of the process's own whose short forms cannot meet, removed however the
// tests ended.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness.h"

using namespace zyltest;

namespace {

struct Conversion {
    const char *utf8;
    const wchar_t *utf16;
};

TEST(Utf8, ConvertsEveryCharacterWhole)
{
    const Conversion cases[] = {
        {"", L""},
        {"plain ASCII", L"plain ASCII"},
        {"caf\xc3\xa9", L"caf\u00e9"},                               // two bytes
        {"pr\xc3\xb8ve \xe4\xb8\xad", L"pr\u00f8ve \u4e2d"},         // three bytes
        {"\xf0\x9d\x84\x9e clef", L"\xd834\xdd1e clef"},             // four bytes: a pair
        {"Z:\\tmp\\new user\\pr\xc3\xb8ve", L"Z:\\tmp\\new user\\pr\u00f8ve"},
    };
    for (const Conversion &c : cases) {
        EXPECT_EQ(widen(c.utf8), std::wstring(c.utf16)) << c.utf8;
        EXPECT_EQ(narrow(c.utf16), std::string(c.utf8)) << c.utf8;
    }
}

std::string lastComponent(const std::string &path)
{
    return path.substr(path.find_last_of('\\') + 1);
}

std::string parentOf(const std::string &path)
{
    return path.substr(0, path.find_last_of('\\'));
}

TEST(TestTrees, LieInAFolderNamedByTheProcessThatIsItsOwnShortForm)
{
    std::string pid = std::to_string(GetCurrentProcessId());
    for (bool blanks : {true, false}) {
        std::string folder = processFolder(blanks);
        EXPECT_EQ(lastComponent(folder), pid);
        EXPECT_EQ(lastComponent(parentOf(folder)),
                  blanks ? suiteFolderWithBlanks : suiteFolderWithoutBlanks);
        EXPECT_TRUE(fileExists(folder));
        EXPECT_EQ(lastComponent(shortPath(folder)), pid);
    }
    Tree tree = makeTree("placed");
    EXPECT_EQ(parentOf(tree.root), processFolder(true));
    removeTree(tree);
}

// Route names share their first characters; with a hash of three characters
// behind them, a thousand siblings named by their labels first would all
// but surely have two of one short form.
TEST(TestTrees, SiblingsHaveShortFormsOfTheirOwn)
{
    const char *labels[] = {"resources LauncherAsZyl", "resources LauncherAsZylscript",
                            "resources Zyl", "start kill"};
    std::vector<Tree> trees;
    std::set<std::string> shortNames;
    for (int i = 0; i < 1000; i++) {
        Tree tree = makeTree(labels[i % 4]);
        std::string shortForm = shortPath(tree.root);
        EXPECT_NE(lastComponent(shortForm), lastComponent(tree.root)) << "no short form";
        shortNames.insert(lastComponent(shortForm));
        trees.push_back(tree);
    }
    EXPECT_EQ(shortNames.size(), trees.size());
    for (const Tree &tree : trees)
        removeTree(tree);
}

TEST(TestTrees, SiblingNamesDifferInTheirFirstCharacters)
{
    std::set<std::string> starts;
    for (int i = 0; i < 500; i++)
        starts.insert(uniqueName("same label", i % 2 ? ' ' : '-').substr(0, 4));
    EXPECT_EQ(starts.size(), 500u);
}

// The program lies beside this one (tests/harness/tree_probe.cpp).
std::string probeProgram()
{
    wchar_t self[32768];
    DWORD length = GetModuleFileNameW(NULL, self, 32768);
    return parentOf(narrow(std::wstring(self, length))) + "\\zyl_tree_probe.exe";
}

TEST(TestTrees, AreRemovedWhenTheTestThatMadeThemFailed)
{
    Tree tree = makeTree("probe run");
    RunResult probe = runLine(tree, quoteArgument(probeProgram()));
    EXPECT_EQ(probe.status, 1u) << probe.out << probe.err;
    size_t said = probe.out.find("tree: ");
    ASSERT_NE(said, std::string::npos) << probe.out;
    std::string made = probe.out.substr(said + 6, probe.out.find_first_of("\r\n", said) - said - 6);
    EXPECT_NE(parentOf(made), processFolder(true)) << "the probe made its tree in this process's folder";
    EXPECT_FALSE(fileExists(made)) << made;
    EXPECT_FALSE(fileExists(parentOf(made))) << parentOf(made);
    // Gone already when the failed test had ended, not only with the process.
    EXPECT_NE(probe.out.find("gone before the next test: yes"), std::string::npos) << probe.out;
    // A suite's tree is the suite's: kept from one of its tests to the next.
    EXPECT_NE(probe.out.find("suite tree kept: yes"), std::string::npos) << probe.out;
    removeTree(tree);
}

} // namespace

namespace {

TEST(ArgumentVectors, LoseOnlyTheProgram)
{
    using Strings = std::vector<std::string>;
    const std::pair<Strings, Strings> cases[] = {
        {{}, {}},
        {{"prog"}, {}},
        {{"prog", "a"}, {"a"}},
        {{"prog", "", "prog"}, {"", "prog"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(afterProgram(c.first), c.second) << c.first.size();
}

TEST(CommandLines, SplitBackIntoTheProgramAndItsArguments)
{
    using Strings = std::vector<std::string>;
    const Strings args[] = {
        {},
        {""},
        {"a b", "say \"hi\"", "C:\\dir\\", "\\\\server\\share\\", "x\\\"y", "\t"},
        {"\xc3\xa9t\xc3\xa9", "\xe4\xb8\xad \xf0\x9d\x84\x9e"},
    };
    const std::string program = "C:\\Program Files\\Zyl \xc3\xa9\\bin\\Zyl.exe";
    for (const Strings &a : args) {
        std::string line = commandLine(program, a);
        EXPECT_EQ(line.substr(0, program.size() + 2), "\"" + program + "\"");
        EXPECT_EQ(splitLineByPlatform(line), concat({program}, a)) << line;
        EXPECT_EQ(splitByPlatform(line.substr(program.size() + 2)), a) << line;
    }
}

TEST(EnvironmentChanges, AreMergedOverTheBase)
{
    const EnvChanges base = {{"KEPT", "k"}, {"OVER", "old"}, {"GONE", "g"}};
    const EnvChanges more = {{"OVER", "new"}, {"GONE", std::nullopt}, {"ADDED", "a"}};
    const EnvChanges expected = {
        {"KEPT", "k"}, {"OVER", "new"}, {"GONE", std::nullopt}, {"ADDED", "a"}};
    EXPECT_EQ(merged(base, more), expected);
    EXPECT_EQ(merged(base, {}), base);
    EXPECT_EQ(merged({}, more), more);
}

TEST(TheLog, IsEmptyOnceCleared)
{
    Tree tree = makeTree("log");
    writeFile(tree.log, "{\"argv\":[\"a\"]}\n{\"argv\":[\"b\",\"c\"]}\n");
    ASSERT_EQ(records(tree).size(), 2u);
    EXPECT_EQ(afterProgram(argvOf(records(tree)[1])), std::vector<std::string>{"c"});
    clearLog(tree);
    EXPECT_TRUE(records(tree).empty());
    EXPECT_FALSE(fileExists(tree.log));
    clearLog(tree); // a log never written is cleared as well
    EXPECT_TRUE(records(tree).empty());
}

} // namespace

namespace {

// The file helpers name the files the platform's W calls name, whatever the
// characters (the suite also runs in folders such as "/tmp/x é 中").
TEST(Files, KeepTheirNamesWhole)
{
    Tree tree = makeTree("files");
    const std::string folder = tree.root + "\\\xc3\xa9 \xe4\xb8\xad \xf0\x9d\x84\x9e\\deeper";
    const std::string file = folder + "\\caf\xc3\xa9.txt";
    makeDirectories(folder);
    EXPECT_NE(GetFileAttributesW(widen(folder).c_str()), INVALID_FILE_ATTRIBUTES);
    const std::string content("line\r\nbinary \0 kept\n", 20);
    writeFile(file, content);
    EXPECT_TRUE(fileExists(file));
    EXPECT_NE(GetFileAttributesW(widen(file).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(readFile(file), content);
    writeFile(file, "shorter");
    EXPECT_EQ(readFile(file), "shorter");
    EXPECT_EQ(readFile(folder + "\\missing.txt"), "");
    EXPECT_FALSE(fileExists(folder + "\\missing.txt"));
    EXPECT_THROW(writeFile(tree.root + "\\no such folder\\x.txt", "x"), std::runtime_error);
    removeTree(tree);
    EXPECT_FALSE(fileExists(file));
    EXPECT_EQ(GetFileAttributesW(widen(tree.root).c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace

namespace {

// The routes at the path limit stage trees deeper than MAX_PATH: the file
// helpers and the removal reach them too.
TEST(Files, AreReachedBeyondThePathLimit)
{
    Tree tree = makeTree("deep files");
    std::string folder = tree.root;
    while (folder.size() <= MAX_PATH + 20)
        folder += "\\long folder name \xc3\xa9";
    const std::string file = folder + "\\deep.txt";
    makeDirectories(folder);
    writeFile(file, "deep");
    EXPECT_TRUE(fileExists(file));
    EXPECT_EQ(readFile(file), "deep");
    removeTree(tree);
    EXPECT_FALSE(fileExists(file));
    EXPECT_FALSE(fileExists(tree.root));
}

} // namespace
