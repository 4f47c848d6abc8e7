// The refusal line of a command line the runtime read inexactly.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "inexact_message.h"

namespace {

TEST(ExactText, EscapesEveryUnitOutsidePrintableAscii)
{
    struct {
        const wchar_t *argument;
        const char *shown;
    } cases[] = {
        {L"", ""},
        {L"plain.txt", "plain.txt"},
        {L"C:\\dir\\x y", "C:\\dir\\x y"},
        {L"v\xD800.txt", "v\\uD800.txt"},
        {L"\xDC01", "\\uDC01"},
        {L"\xFF56ictim", "\\uFF56ictim"},
        {L"caf\xE9", "caf\\u00E9"},
        {L"\xD83D\xDE00", "\\uD83D\\uDE00"},
        {L"tab\there\x7F", "tab\\u0009here\\u007F"},
    };
    for (const auto &c : cases) {
        char buffer[64];
        EXPECT_EQ(escapeWideArgument(c.argument, buffer, sizeof buffer), strlen(c.shown))
            << c.shown;
        EXPECT_STREQ(buffer, c.shown);
    }
    // Cut to the buffer, the whole length still told.
    char small[5];
    EXPECT_EQ(escapeWideArgument(L"v\xD800", small, sizeof small), 7u);
    EXPECT_STREQ(small, "v\\uD");
}

TEST(ExactText, TheRefusalNamesTheArgumentAndWhy)
{
    struct {
        int index;
        const wchar_t *argument;
        size_t badUnit;
        unsigned codePage;
        const char *message;
    } cases[] = {
        {2, L"v\xD800.txt", 1, 65001,
         "command not run: argument 2 (v\\uD800.txt) cannot be read exactly: U+D800 is a lone "
         "surrogate, which no code page holds\n"},
        {1, L"t\xDFFF", 1, 1252,
         "command not run: argument 1 (t\\uDFFF) cannot be read exactly: U+DFFF is a lone "
         "surrogate, which no code page holds\n"},
        {3, L"\xFF56ictim.txt", 0, 1252,
         "command not run: argument 3 (\\uFF56ictim.txt) cannot be read exactly: U+FF56 has no "
         "exact form in code page 1252 and would be replaced\n"},
        {0, L"C:\\x\xD800\\Zylcmd.exe", 4, 65001,
         "command not run: the program's own name (C:\\x\\uD800\\Zylcmd.exe) cannot be read "
         "exactly: U+D800 is a lone surrogate, which no code page holds\n"},
        {-1, L"", 0, 932,
         "command not run: the command line cannot be read exactly in code page 932\n"},
    };
    for (const auto &c : cases) {
        char buffer[1024];
        composeInexactMessage(buffer, sizeof buffer, c.index, c.argument, c.badUnit, c.codePage);
        EXPECT_STREQ(buffer, c.message);
    }
    // A very long argument is shown cut, marked so.
    std::wstring lengthy(600, L'a');
    lengthy[599] = 0xD800;
    char buffer[1024];
    composeInexactMessage(buffer, sizeof buffer, 1, lengthy.c_str(), 599, 65001);
    EXPECT_EQ(std::string(buffer), "command not run: argument 1 (" + std::string(511, 'a') +
                                       "...) cannot be read exactly: U+D800 is a lone "
                                       "surrogate, which no code page holds\n");
}

} // namespace
