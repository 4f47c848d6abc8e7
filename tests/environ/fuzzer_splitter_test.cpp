// The splitter that the native quoting fuzzer relies on (tests/native),
// checked against the platform's own CommandLineToArgvW.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "argv_split.h"
#include "harness.h"

namespace {

TEST(ArgvSplit, AgreesWithCommandLineToArgvW)
{
    const char *cases[] = {
        "",
        "a",
        "a b",
        "  a   b  ",
        "a\tb\t\tc",
        "\"a b\"",
        "\"\"",
        "\"\" \"\" x",
        "a\"b c\"d",
        "\"abc",
        "\"a b",
        "a\\b",
        "a\\\\b",
        "a\\\"b",
        "a\\\\\"b c\"",
        "a\\\\\\\"b",
        "\"a\\\\\"",
        "\"C:\\dir\\\\\"",
        "\\\\server\\share",
        "\"x\\\" & echo INJECTED & \\\"\"",
        "\"say \\\"hi\\\"\" next",
        "\"tab\there\"",
        "\\\\\\",
        "\"\\\\\\\\\\\\\"",
        "\"\\\"\" \"\\\\\\\"\"",
        "a\"\"b",
        "\"\xc3\xa9 \xe4\xb8\xad\"",
    };
    for (const char *c : cases)
        EXPECT_EQ(splitArguments(c), zyltest::splitByPlatform(c)) << c;
}

} // namespace
