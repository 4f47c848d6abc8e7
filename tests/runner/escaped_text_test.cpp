// The escapes of the escaped starter, both ways.
#include <gtest/gtest.h>

#include "escaped_text.h"

namespace {

TEST(EscapedText, ReadsEachEscapeAsOneUnit)
{
    struct {
        const char *text;
        std::wstring units;
    } cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"v\\uD800.txt", std::wstring(L"v") + (wchar_t)0xD800 + L".txt"},
        {"\\udc01\\uFF56", std::wstring(1, (wchar_t)0xDC01) + (wchar_t)0xFF56},
        // Not four hex digits: as it is.
        {"C:\\users\\u12", L"C:\\users\\u12"},
        {"\\u", L"\\u"},
        {"a\\\\b", L"a\\\\b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(unescapeUnits(c.text), c.units) << c.text;
}

TEST(EscapedText, EscapingGivesTheTextBack)
{
    const std::wstring texts[] = {
        L"",
        L"C:\\users\\x y\\Zylcmd.exe",
        L"C:\\uABC\\u1234",
        std::wstring(L"lone ") + (wchar_t)0xD800 + L" and caf" + (wchar_t)0xE9,
        L"\\",
        L"tab\t\"quote\"",
    };
    for (const std::wstring &text : texts) {
        std::string form = escapeUnits(text);
        // Checked separately because a raw byte 0xE9 would also read back as the same unit, so the
        // round trip alone would not notice it.
        for (char c : form)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << form;
        EXPECT_EQ(unescapeUnits(form), text) << form;
    }
    EXPECT_EQ(escapeUnits(L"C:\\uABC"), "C:\\u005CuABC");
}

} // namespace
