// The processor's scan over one whole text, for tables of texts: what a
// road's piece-by-piece scan finds when the text is the only piece.
#ifndef ZYL_TESTS_PROCESSOR_TEXT_H
#define ZYL_TESTS_PROCESSOR_TEXT_H

#include <string.h>

#include "child_word.h"

// Why the command processor would not pass `text` on unchanged, or null.
inline const char *processorHazard(const char *text, const CodePage &page = codePageUtf8)
{
    ProcessorScan scan = {0, nullptr};
    scanForProcessor(&scan, text, strlen(text), page);
    return scan.hazard;
}

#endif
