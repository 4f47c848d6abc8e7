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
    removeTree(tree);
}

} // namespace
