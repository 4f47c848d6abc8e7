// The strict conversion from the platform's wide text to the process code page.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <utility>

#include <windows.h>

#include "harness.h"
#include "narrow_text.h"

using namespace zyltest;

namespace {

TEST(NarrowFromWide, GivesTheProcessCodePageUtf8)
{
    // The expected bytes below are UTF-8, so under another code page the test stops here instead
    // of failing row by row.
    ASSERT_EQ(GetACP(), (UINT)CP_UTF8);
    // U+1D11E is a surrogate pair and becomes four bytes; a lone half, last or first, gives null
    // for the whole text.
    const std::pair<std::wstring, const char *> cases[] = {
        {L"", ""},
        {L"C:\\a b", "C:\\a b"},
        {L"\u00e9", "\xc3\xa9"},
        {L"\u0416\u043e\u0440\u0436", "\xd0\x96\xd0\xbe\xd1\x80\xd0\xb6"},
        {L"\u4e2d\u6587", "\xe4\xb8\xad\xe6\x96\x87"},
        {L"\U0001D11E", "\xf0\x9d\x84\x9e"},
        {L"a\xd800", nullptr},
        {L"\xdc00z", nullptr},
    };
    for (const auto &c : cases) {
        char *text = narrowFromWide(c.first.data(), (int)c.first.size());
        if (c.second)
            EXPECT_STREQ(text, c.second) << narrow(c.first);
        else
            EXPECT_EQ(text, nullptr) << c.first.size();
        // Rows that expect null come here too; free accepts it.
        free(text);
    }
}

} // namespace
