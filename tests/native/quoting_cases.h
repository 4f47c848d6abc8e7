// The quoting table: each argument and what appendQuoted adds for it. Shared
// by the Windows unit tests and the native sanitized ones.
#ifndef ZYL_TESTS_QUOTING_CASES_H
#define ZYL_TESTS_QUOTING_CASES_H

#include <string>

struct QuoteCase {
    std::string arg;
    std::string appended;
};

static const QuoteCase quoteCases[] = {
    {"", R"("")"},
    {"abc", R"("abc")"},
    {"a b", R"("a b")"},
    {R"(say "hi")", R"("say \"hi\"")"},
    {R"(C:\dir\)", R"("C:\dir\\")"},
    {R"(a\\)", R"("a\\\\")"},
    {R"(a\"b)", R"("a\\\"b")"},
    {R"(C:\Program Files\x)", R"("C:\Program Files\x")"},
    {R"(\\server\share)", R"("\\server\share")"},
    {R"(\\\)", R"("\\\\\\")"},
    {std::string(9, '\\') + "\"", "\"" + std::string(18, '\\') + "\\\"\""},
    {"x" + std::string(17, '\\'), "\"x" + std::string(34, '\\') + "\""},
    {"tab\there", "\"tab\there\""},
    {"\xc3\xa9\xce\xbb\xe4\xb8\xad\xf0\x9f\x98\x80", "\"\xc3\xa9\xce\xbb\xe4\xb8\xad\xf0\x9f\x98\x80\""},
    {"\x80\xff", "\"\x80\xff\""},
    {R"(x" & echo INJECTED & ")", R"("x\" & echo INJECTED & \"")"},
    {"%PATH%", "\"%PATH%\""},
};

#endif
