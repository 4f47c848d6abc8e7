// The one check every variable set for a child passes. Portable: built
// natively (sanitized) and for Windows.
#include <gtest/gtest.h>

#include <string>

#include "environment_value.h"
#include "repeated.h"
#include "utf16_units.h"
#include "utf8_sequence.h"

namespace {

TEST(EnvironmentValue, CountsUtf16UnitsOfUtf8Text)
{
    struct {
        std::string value;
        size_t units;
    } cases[] = {
        {"", 0},
        {"plain", 5},
        {"\xC3\xA9", 1},                 // é
        {"\xE4\xB8\xAD", 1},             // 中
        {"\xF0\x9F\x98\x80", 2},         // beyond the basic plane: a pair
        {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z", 6},
        // Bytes of invalid sequences count one each.
        {"\x80", 1},
        {"\xC3", 1},
        {"\xC3z", 2},
        {"\xC0\xAF", 2},                 // over-long form of '/'
        {"\xE0\x80\xAF", 3},             // over-long three-byte form
        {"\xED\xA0\x80", 3},             // a surrogate written out
        {"\xF4\x90\x80\x80", 4},         // beyond U+10FFFF
        {"\xF0\x9F\x98", 3},             // cut short
        {"\xFF\xFE", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(utf16Units(c.value.c_str()), c.units) << c.value;
}

// Counted in the text's code page: a byte of 1252 is one unit, a
// double-byte character of 932 is one, and a lead byte at the end is one.
TEST(EnvironmentValue, CountsUnitsInTheTextsCodePage)
{
    struct Case {
        const CodePage &page;
        std::string text;
        size_t units;
    };
    const Case cases[] = {
        {codePageUtf8, "caf\xC3\xA9", 4},
        {codePage1252, "caf\xC3\xA9", 5},
        {codePage1252, "\xE9\xB9\x81", 3},
        {codePage932, "\x95\x5C\x83\x5E", 2},
        {codePage932, "a\x95\x5C\\", 3},
        {codePage932, "\xB1\xB2", 2}, // half-width katakana: single bytes
        {codePage932, "x\x95", 2},
        {codePage936, "\x81\x5C", 1},
        {codePage950, "\xA5\x5C\xB3\x5C", 2},
        {codePage949, "\xB0\xA1", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf16UnitsIn(c.text.c_str(), c.page), c.units) << c.page.number << ": " << c.text;
    // The limits take the same count: 32,766 characters of 1252 fit, one
    // more does not, though as UTF-8 half of them would already be too many.
    std::string value(ENVIRONMENT_VALUE_MAX, '\xE9');
    EXPECT_TRUE(environmentValueFits(value.c_str(), codePage1252));
    EXPECT_TRUE(environmentNameFits(value.c_str(), codePage1252));
    value += '\xE9';
    EXPECT_FALSE(environmentValueFits(value.c_str(), codePage1252));
    EXPECT_FALSE(environmentNameFits(value.c_str(), codePage1252));
    std::string japanese;
    for (int i = 0; i < ENVIRONMENT_VALUE_MAX; i++)
        japanese += "\x95\x5C";
    EXPECT_TRUE(environmentValueFits(japanese.c_str(), codePage932));
    EXPECT_FALSE(environmentValueFits(japanese.c_str(), codePageUtf8));
}

TEST(EnvironmentValue, TellsWellFormedUtf8)
{
    struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z", true},
        {"\xEF\xBB\xBF", true},         // a byte-order mark is a character
        {"\xF4\x8F\xBF\xBF", true},     // U+10FFFF
        {"Biblioth\xE8que", false},      // Latin-1
        {"\x80", false},
        {"\xC3", false},                 // cut by the end
        {"\xC3z", false},
        {"\xC0\xAF", false},             // over-long form of '/'
        {"\xE0\x80\xAF", false},         // over-long three-byte form
        {"\xED\xA0\x80", false},         // a surrogate written out
        {"\xF4\x90\x80\x80", false},     // beyond U+10FFFF
        {"\xF0\x9F\x98", false},         // cut short
        {"\xFF\xFE", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isUtf8(c.text.data(), c.text.size()) != 0, c.valid) << c.text;
    // Only the given length is read: a sequence cut there is not one.
    EXPECT_FALSE(isUtf8("\xC3\xA9", 1));
    EXPECT_TRUE(isUtf8("ab\xC3", 2));
}

TEST(EnvironmentValue, FitsUpTo32766Units)
{
    EXPECT_TRUE(environmentValueFits(std::string(32766, 'a').c_str()));
    EXPECT_FALSE(environmentValueFits(std::string(32767, 'a').c_str()));
    EXPECT_TRUE(environmentValueFits(repeated("\xE4\xB8\xAD", 32766).c_str()));
    EXPECT_FALSE(environmentValueFits(repeated("\xE4\xB8\xAD", 32767).c_str()));
    EXPECT_TRUE(environmentValueFits(repeated("\xF0\x9F\x98\x80", 16383).c_str()));
    EXPECT_FALSE(environmentValueFits((repeated("\xF0\x9F\x98\x80", 16383) + "a").c_str()));
    // Names have the same limit, counted alone.
    EXPECT_TRUE(environmentNameFits(std::string(32766, 'n').c_str()));
    EXPECT_FALSE(environmentNameFits(std::string(32767, 'n').c_str()));
    EXPECT_FALSE(environmentNameFits(repeated("\xE4\xB8\xAD", 32767).c_str()));
}

TEST(EnvironmentValue, MessageNamesTheVariable)
{
    char buffer[128];
    formatValueTooLongMessage(buffer, sizeof buffer, "HOME=ignored", 4);
    EXPECT_STREQ(buffer, "Variable 'HOME' not set: its value has 32767 characters or more");
    char small[12];
    formatValueTooLongMessage(small, sizeof small, "HOME", 4);
    EXPECT_STREQ(small, "Variable 'H");
}

} // namespace
