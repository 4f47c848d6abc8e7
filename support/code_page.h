// What the byte-wise scans of narrow text need to know of the code page the
// process runs under: where a character of two bytes begins, and the bytes
// of the few characters above ASCII the programs recognise. Platform-free:
// the process's own is filled by processCodePage() (code_page_process.h),
// the tests take one of the fixed tables below.
#ifndef ZYL_SUPPORT_CODE_PAGE_H
#define ZYL_SUPPORT_CODE_PAGE_H

#include <stddef.h>

// One character's bytes in a code page: up to two, NUL-terminated; empty
// when the code page has no such character.
typedef char CodePageCharacter[3];

struct CodePage {
    unsigned number; // 65001 for UTF-8
    // Non-zero for a byte that begins a character of two bytes. All zero
    // under UTF-8 and single-byte code pages: there every byte below 0x80 is
    // a character of its own, and no byte of a longer UTF-8 sequence is
    // ASCII, so such a sequence may be walked a byte at a time.
    unsigned char leadByte[256];
    int doubleByte; // some byte is a lead byte: scans that may go in bulk
                    // over single bytes do so only where none is
    // The superscript digits U+00B9, U+00B2 and U+00B3, which name ports as
    // 1, 2 and 3 do.
    CodePageCharacter superscript[3];
};

// The length in bytes of the character at `at`: 2 for a lead byte followed
// by a byte other than NUL, else 1 (a lead byte at the end of the text is a
// character of its own, so no scan runs past the NUL).
inline size_t characterLength(const CodePage &page, const char *at)
{
    return page.leadByte[(unsigned char)at[0]] && at[1] != '\0' ? 2 : 1;
}

// The start of the character after the one at `at` (callers stop at the
// NUL and never ask past it).
inline const char *nextCharacter(const CodePage &page, const char *at)
{
    return at + characterLength(page, at);
}

// The same within the `length` bytes from `at`, which need not end at a
// NUL: a lead byte that is their last byte is a character of its own.
inline size_t characterLengthWithin(const CodePage &page, const char *at, size_t length)
{
    return length >= 2 && page.leadByte[(unsigned char)at[0]] && at[1] != '\0' ? 2 : 1;
}

// Whether the byte at `offset` of `text` is a character of its own or the
// first byte of one, rather than the trail byte of a double-byte character.
// Walks from the start: a trail byte cannot be told from a lead byte alone.
int startsCharacter(const CodePage &page, const char *text, size_t offset);

// The start of the character that ends just before `offset` (offset > 0).
size_t previousCharacter(const CodePage &page, const char *text, size_t offset);

// Whether the last character of the first `length` bytes of `text` is a
// single byte equal to `c` (an ASCII byte: never the trail of a character).
int endsInByte(const CodePage &page, const char *text, size_t length, char c);

// strchr and strrchr for an ASCII byte `c` that is a character of its own:
// the first or last such, or null.
const char *findCharacter(const CodePage &page, const char *text, char c);
const char *findLastCharacter(const CodePage &page, const char *text, char c);

// Replaces every ASCII `from` that is a character of its own with `to`.
void replaceCharacter(const CodePage &page, char *text, char from, char to);

// The fixed descriptors: UTF-8, the Western 1252, and the double-byte
// 932 (Japanese), 936 (Simplified Chinese), 949 (Korean), 950 (Traditional
// Chinese) as the platform defines them.
extern const CodePage codePageUtf8;
extern const CodePage codePage1252;
extern const CodePage codePage932;
extern const CodePage codePage936;
extern const CodePage codePage949;
extern const CodePage codePage950;

// The fixed descriptor of `number`, or null for a code page without one.
const CodePage *knownCodePage(unsigned number);

#endif
