// The one check every variable set for a child passes. Portable: built
// natively (sanitized) and for Windows.
#include <gtest/gtest.h>

#include <string>

#include "environment_value.h"
#include "repeated.h"
#include "utf16_units.h"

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
