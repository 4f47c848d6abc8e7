#include "code_page.h"

int startsCharacter(const CodePage &page, const char *text, size_t offset)
{
    size_t at = 0;
    while (at < offset && text[at] != '\0')
        at += characterLength(page, text + at);
    return at == offset;
}

size_t previousCharacter(const CodePage &page, const char *text, size_t offset)
{
    size_t at = 0;
    for (;;) {
        size_t next = at + characterLengthWithin(page, text + at, offset - at);
        if (next >= offset)
            return at;
        at = next;
    }
}

int endsInByte(const CodePage &page, const char *text, size_t length, char c)
{
    return length > 0 && text[length - 1] == c
        && previousCharacter(page, text, length) == length - 1;
}

const char *findCharacter(const CodePage &page, const char *text, char c)
{
    for (const char *p = text; *p; p = nextCharacter(page, p))
        if (*p == c)
            return p;
    return nullptr;
}

const char *findLastCharacter(const CodePage &page, const char *text, char c)
{
    const char *last = nullptr;
    for (const char *p = text; *p; p = nextCharacter(page, p))
        if (*p == c)
            last = p;
    return last;
}

void replaceCharacter(const CodePage &page, char *text, char from, char to)
{
    for (char *p = text; *p; p += characterLength(page, p))
        if (*p == from)
            *p = to;
}

// A lead-byte table from ranges, at compile time.
namespace {
struct LeadRange {
    unsigned first, last;
};

constexpr CodePage makeCodePage(unsigned number, const LeadRange *ranges, size_t rangeCount,
                                const char *one, const char *two, const char *three)
{
    CodePage page{};
    page.number = number;
    for (size_t r = 0; r < rangeCount; r++)
        for (unsigned b = ranges[r].first; b <= ranges[r].last; b++)
            page.leadByte[b] = 1;
    page.doubleByte = rangeCount > 0;
    const char *forms[3] = {one, two, three};
    for (int d = 0; d < 3; d++)
        for (int i = 0; i < 2 && forms[d][i] != '\0'; i++)
            page.superscript[d][i] = forms[d][i];
    return page;
}

constexpr LeadRange japanese[] = {{0x81, 0x9F}, {0xE0, 0xFC}};
constexpr LeadRange wideRange[] = {{0x81, 0xFE}};
} // namespace

constexpr CodePage codePageUtf8 =
    makeCodePage(65001, nullptr, 0, "\xC2\xB9", "\xC2\xB2", "\xC2\xB3");
constexpr CodePage codePage1252 = makeCodePage(1252, nullptr, 0, "\xB9", "\xB2", "\xB3");
constexpr CodePage codePage932 = makeCodePage(932, japanese, 2, "", "", "");
constexpr CodePage codePage936 = makeCodePage(936, wideRange, 1, "", "", "");
constexpr CodePage codePage949 =
    makeCodePage(949, wideRange, 1, "\xA9\xF6", "\xA9\xF7", "\xA9\xF8");
constexpr CodePage codePage950 = makeCodePage(950, wideRange, 1, "", "", "");

const CodePage *knownCodePage(unsigned number)
{
    static const CodePage *const pages[] = {&codePageUtf8, &codePage1252, &codePage932,
                                            &codePage936,  &codePage949,  &codePage950};
    for (const CodePage *page : pages)
        if (page->number == number)
            return page;
    return nullptr;
}
