// A test program whose one test makes a tree, says where, and fails before
// it removes it: the harness is to remove it all the same once the test has
// run. Run by the harness's own tests, never listed as a test itself.
#include <gtest/gtest.h>

#include <stdio.h>

#include "harness.h"

TEST(TreeProbe, FailsAfterMakingATree)
{
    zyltest::Tree tree = zyltest::makeTree("tree probe");
    zyltest::writeFile(tree.root + "\\left.txt", "left\n");
    printf("tree: %s\n", tree.root.c_str());
    fflush(stdout);
    ASSERT_TRUE(false) << "fails before the tree is removed";
    zyltest::removeTree(tree);
}
