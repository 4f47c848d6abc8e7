// The code page descriptors filled from the platform, beside the fixed
// tables the native tests use: the same lead bytes and superscript digits.
#include <gtest/gtest.h>

#include <string.h>

#include <windows.h>
#include "code_page_process.h"

namespace {

TEST(CodePagePlatform, FillsTheTablesTheNativeTestsUse)
{
    for (unsigned number : {1252u, 932u, 936u, 949u, 950u, 65001u}) {
        const CodePage *fixed = knownCodePage(number);
        ASSERT_NE(fixed, nullptr);
        CodePage filled = codePageFromPlatform(number);
        EXPECT_EQ(filled.number, number);
        EXPECT_EQ(filled.doubleByte, fixed->doubleByte) << number;
        for (unsigned b = 0; b < 256; b++)
            EXPECT_EQ(filled.leadByte[b], fixed->leadByte[b]) << number << " byte " << b;
        for (int d = 0; d < 3; d++)
            EXPECT_STREQ(filled.superscript[d], fixed->superscript[d]) << number << " " << d;
    }
}

TEST(CodePagePlatform, TheProcesssOwnIsThatOfItsCodePage)
{
    const CodePage &page = processCodePage();
    EXPECT_EQ(page.number, GetACP());
    EXPECT_EQ(&processCodePage(), &page);
    // The programs and their tests run under the manifest's UTF-8.
    EXPECT_EQ(page.number, 65001u);
    EXPECT_EQ(page.doubleByte, 0);
    EXPECT_STREQ(page.superscript[0], "\xC2\xB9");
}

} // namespace
