// A second, deliberately plain reading of the environment file rules, over
// std::string, for the fuzzer to compare the reader with. Slow and simple.
#ifndef ZYL_TESTS_ENVIRON_MODEL_H
#define ZYL_TESTS_ENVIRON_MODEL_H

#include <stdint.h>

#include <map>
#include <string>

#include "code_page.h"

// A digest of a sequence of assignment texts, so that long runs need not
// keep every text (a file can assign values of quadratic total size).
struct AssignmentDigest {
    uint64_t hash = 1469598103934665603ull;
    size_t count = 0;
    void add(const char *text, size_t n)
    {
        for (size_t i = 0; i < n; i++)
            hash = (hash ^ (unsigned char)text[i]) * 1099511628211ull;
        hash = (hash ^ 0x100) * 1099511628211ull; // end of one text
        count++;
    }
    bool operator==(const AssignmentDigest &o) const { return hash == o.hash && count == o.count; }
    bool operator!=(const AssignmentDigest &o) const { return !(*this == o); }
};

struct ModelResult {
    AssignmentDigest assignments; // every "NAME=value", in order
    std::string report;           // empty when no line was invalid
};

// `environment` is changed as the assignments would change it. With a
// double-byte `page`, a line is text when every lead byte has a trail byte
// (textInDoubleByte), and the rules' characters are read in that code page;
// null for UTF-8.
ModelResult modelEnvironFile(const std::string &file, const std::string &path,
                             std::map<std::string, std::string> &environment,
                             const CodePage *page = nullptr);

// The fuzzer's rule of what is text in a double-byte code page: each lead
// byte followed by a trail byte, 0x40 to 0xFC but 0x7F.
bool textInDoubleByte(const std::string &text, const CodePage &page);

#endif
