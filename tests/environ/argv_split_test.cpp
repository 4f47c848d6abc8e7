// The splitter that the native quoting fuzzer relies on (tests/native),
// checked against the platform's own CommandLineToArgvW.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "argv_split.h"
#include "harness.h"

#include <shellapi.h>

namespace {

std::vector<std::string> splitByPlatform(const std::string &arguments)
{
    std::wstring line = zyltest::widen("prog " + arguments);
    int count = 0;
    wchar_t **argv = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> out;
    for (int i = 1; i < count; i++)
        out.push_back(zyltest::narrow(argv[i]));
    LocalFree(argv);
    return out;
}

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
        EXPECT_EQ(splitArguments(c), splitByPlatform(c)) << c;
}

} // namespace
