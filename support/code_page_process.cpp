#include "code_page_process.h"

#include <windows.h>

// One character's form in `number`, exactly (no best fit: a superscript
// that would come out as a plain digit is not the code page's own), or
// empty when it has none.
static void setForm(CodePageCharacter form, unsigned number, wchar_t character)
{
    char bytes[8];
    BOOL usedDefault = FALSE;
    int length = WideCharToMultiByte(number, WC_NO_BEST_FIT_CHARS, &character, 1, bytes,
                                     (int)sizeof bytes, NULL, &usedDefault);
    form[0] = form[1] = form[2] = '\0';
    if (length >= 1 && length <= 2 && !usedDefault)
        for (int i = 0; i < length; i++)
            form[i] = bytes[i];
}

CodePage codePageFromPlatform(unsigned number)
{
    if (number == CP_UTF8)
        return codePageUtf8;
    CodePage page{};
    page.number = number;
    for (unsigned b = 0x80; b < 256; b++) {
        page.leadByte[b] = IsDBCSLeadByteEx(number, (BYTE)b) ? 1 : 0;
        page.doubleByte |= page.leadByte[b];
    }
    static const wchar_t superscripts[3] = {0x00B9, 0x00B2, 0x00B3};
    for (int d = 0; d < 3; d++)
        setForm(page.superscript[d], number, superscripts[d]);
    return page;
}

const CodePage &processCodePage(void)
{
    // Filled on the first call and kept. (Not a local static with an
    // initializer: its guard would bring in the runtime's thread and
    // exception support.)
    static int filled;
    static CodePage page;
    if (!filled) {
        page = codePageFromPlatform(GetACP());
        filled = 1;
    }
    return page;
}
