// Whether a text ends in another. Platform-free.
#ifndef ZYL_SUPPORT_TEXT_SUFFIX_H
#define ZYL_SUPPORT_TEXT_SUFFIX_H

#include "code_page.h"

// Whether `text` ends in `suffix`, compared exactly; a text shorter than the
// suffix does not end in it. `text` is in `page`: the suffix begins a
// character there, never the trail byte of one.
int endsWith(const char *text, const char *suffix, const CodePage &page = codePageUtf8);

// The same with the letter case ignored.
int endsWithIgnoringCase(const char *text, const char *suffix,
                         const CodePage &page = codePageUtf8);

#endif
