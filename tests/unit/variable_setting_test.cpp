// Setting a variable: backslashes turned into slashes on request, an empty
// value unsetting it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "variable_setting.h"

namespace {

TEST(SetEnvVar, TurnsBackslashesIntoSlashesOnRequest)
{
    EXPECT_EQ(setEnvVar("ZYL_HOME", "C:\\Zyl", 1), 0);
    EXPECT_STREQ(getenv("ZYL_HOME"), "C:/Zyl");
    EXPECT_EQ(setEnvVar("ZYL_HOME", "C:\\Zyl", 0), 0);
    EXPECT_STREQ(getenv("ZYL_HOME"), "C:\\Zyl");
    EXPECT_EQ(setEnvVar("ZYL_HOME", "", 0), 0);
    EXPECT_EQ(getenv("ZYL_HOME"), nullptr);
}

} // namespace
