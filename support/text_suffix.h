// Whether a text ends in another. Platform-free.
#ifndef ZYL_SUPPORT_TEXT_SUFFIX_H
#define ZYL_SUPPORT_TEXT_SUFFIX_H

// Whether `text` ends in `suffix`, compared exactly; a text shorter than the
// suffix does not end in it.
int endsWith(const char *text, const char *suffix);

// The same with the letter case ignored.
int endsWithIgnoringCase(const char *text, const char *suffix);

#endif
