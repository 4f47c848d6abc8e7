// A test program whose first test makes a tree, says where, and fails before
// it removes it: the harness is to remove it all the same once that test has
// ended, before the next one starts, which says whether it is gone. A tree
// a suite's set-up made is to outlive the suite's first test. Run by the
// harness's own tests, never listed as a test itself.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "harness.h"

namespace {

std::string madeByTheFailingTest;

TEST(TreeProbe, FailsAfterMakingATree)
{
    zyltest::Tree tree = zyltest::makeTree("tree probe");
    zyltest::writeFile(tree.root + "\\left.txt", "left\n");
    madeByTheFailingTest = tree.root;
    printf("tree: %s\n", tree.root.c_str());
    fflush(stdout);
    ASSERT_TRUE(false) << "fails before the tree is removed";
    zyltest::removeTree(tree);
}

TEST(TreeProbe, RunsAfterTheFailingTest)
{
    bool gone = !madeByTheFailingTest.empty() && !zyltest::fileExists(madeByTheFailingTest);
    printf("gone before the next test: %s\n", gone ? "yes" : "no");
    fflush(stdout);
}

class SuiteTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() { suiteRoot = zyltest::makeTree("suite probe").root; }
    static std::string suiteRoot;
};
std::string SuiteTree::suiteRoot;

TEST_F(SuiteTree, First) {}

TEST_F(SuiteTree, Second)
{
    printf("suite tree kept: %s\n", zyltest::fileExists(suiteRoot) ? "yes" : "no");
    fflush(stdout);
}

} // namespace
