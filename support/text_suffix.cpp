#include "text_suffix.h"

#include <string.h>
#include <strings.h>

int endsWith(const char *text, const char *suffix, const CodePage &page)
{
    size_t textLength = strlen(text);
    size_t suffixLength = strlen(suffix);
    return textLength >= suffixLength && strcmp(text + textLength - suffixLength, suffix) == 0
        && startsCharacter(page, text, textLength - suffixLength);
}

int endsWithIgnoringCase(const char *text, const char *suffix, const CodePage &page)
{
    size_t textLength = strlen(text);
    size_t suffixLength = strlen(suffix);
    return textLength >= suffixLength
        && strcasecmp(text + textLength - suffixLength, suffix) == 0
        && startsCharacter(page, text, textLength - suffixLength);
}
