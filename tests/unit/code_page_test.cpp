// The code-page descriptor: where a character begins, in the fixed tables.
#include <gtest/gtest.h>

#include <string.h>

#include "code_page.h"

namespace {

struct LengthCase {
    const CodePage *page;
    const char *text;
    size_t expected; // of the character at text[0]
};

TEST(CodePage, GivesTheLengthOfTheCharacterAtAPosition)
{
    const LengthCase cases[] = {
        {&codePage932, "\x95\x5C", 2},     // a trail byte that is a backslash
        {&codePage932, "\x83\x5E", 2},     // ... or a caret
        {&codePage932, "\x95", 1},         // a lead byte before the NUL
        {&codePage932, "\xA0\x5C", 1},     // not a lead byte in 932
        {&codePage932, "\xB1\x5C", 1},     // a half-width kana: one byte
        {&codePage932, "\xE0\x40", 2},
        {&codePage932, "\xFC\x40", 2},
        {&codePage932, "\xFD\x40", 1},
        {&codePage932, "\\\\", 1},
        {&codePage936, "\x81\x5C", 2},
        {&codePage936, "\xFE\x5C", 2},
        {&codePage936, "\xFF\x5C", 1},
        {&codePage950, "\xA5\x5C", 2},
        {&codePage949, "\xA9\xF6", 2},
        {&codePage1252, "\x95\x5C", 1},
        {&codePageUtf8, "\xE8\xA1\xA8", 1}, // UTF-8 is walked a byte at a time
        {&codePageUtf8, "\x95\x5C", 1},
    };
    for (const LengthCase &c : cases)
        EXPECT_EQ(characterLength(*c.page, c.text), c.expected)
            << c.page->number << " " << c.text;
}

TEST(CodePage, TellsATrailByteFromACharacterOfItsOwn)
{
    // 表 表 \ 表 in 932: the backslash of its own is at offset 4.
    const char text[] = "\x95\x5C\x95\x5C\\\x95\x5C";
    const size_t length = strlen(text);
    const int starts932[] = {1, 0, 1, 0, 1, 1, 0, 1};
    for (size_t offset = 0; offset <= length; offset++) {
        EXPECT_EQ(startsCharacter(codePage932, text, offset), starts932[offset]) << offset;
        EXPECT_TRUE(startsCharacter(codePage1252, text, offset)) << offset;
    }
    EXPECT_EQ(previousCharacter(codePage932, text, length), 5u);
    EXPECT_EQ(previousCharacter(codePage932, text, 5), 4u);
    EXPECT_EQ(previousCharacter(codePage932, text, 4), 2u);
    EXPECT_EQ(previousCharacter(codePage1252, text, length), length - 1);
    EXPECT_FALSE(endsInByte(codePage932, text, length, '\\'));
    EXPECT_TRUE(endsInByte(codePage932, text, 5, '\\'));
    EXPECT_TRUE(endsInByte(codePage1252, text, length, '\\'));
    EXPECT_FALSE(endsInByte(codePage932, text, 0, '\\'));
}

TEST(CodePage, KnowsTheSuperscriptDigitsOfEachTable)
{
    EXPECT_STREQ(codePageUtf8.superscript[0], "\xC2\xB9");
    EXPECT_STREQ(codePage1252.superscript[1], "\xB2");
    EXPECT_STREQ(codePage949.superscript[2], "\xA9\xF8");
    EXPECT_STREQ(codePage932.superscript[0], "");
    EXPECT_EQ(knownCodePage(932), &codePage932);
    EXPECT_EQ(knownCodePage(65001), &codePageUtf8);
    EXPECT_EQ(knownCodePage(437), nullptr);
}

} // namespace
