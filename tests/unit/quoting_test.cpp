#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend.h"
#include "harness.h"

#include <shellapi.h>

namespace {

std::string quoted(const std::string &arg)
{
    std::vector<char> line(quotedLength(arg.c_str()) + 16, '\0');
    appendQuoted(line.data(), arg.c_str());
    return line.data();
}

struct QuoteCase {
    std::string arg;
    std::string appended;
};

const QuoteCase quoteCases[] = {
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

TEST(Quoting, AppendsTheQuotedFormAndItsLength)
{
    for (const QuoteCase &c : quoteCases) {
        EXPECT_EQ(quoted(c.arg), c.appended) << c.arg;
        EXPECT_EQ(quotedLength(c.arg.c_str()), c.appended.size()) << c.arg;
    }
}

TEST(Quoting, AppendsAtTheEndOfTheLine)
{
    char line[64] = "prog nextArg";
    appendQuoted(line, "a b");
    EXPECT_STREQ(line, "prog nextArg\"a b\"");
}

// What the platform's own splitter makes of "prog <quoted arg>".
std::vector<std::string> splitByPlatform(const std::string &args)
{
    std::wstring line = zyltest::widen("prog " + args);
    int count = 0;
    wchar_t **argv = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> out;
    for (int i = 1; i < count; i++)
        out.push_back(zyltest::narrow(argv[i]));
    LocalFree(argv);
    return out;
}

TEST(Quoting, RoundTripsThroughThePlatformSplitter)
{
    std::vector<std::string> args;
    for (const QuoteCase &c : quoteCases)
        if (c.arg.find('\x80') == std::string::npos) // not UTF-8: no wide form
            args.push_back(c.arg);
    args.push_back(std::string(5, '\\'));
    args.push_back("\"\"\"");
    args.push_back("a\\\\\\\"b\\");
    args.push_back("  ");
    std::string line;
    for (const std::string &arg : args)
        line += " " + quoted(arg);
    EXPECT_EQ(splitByPlatform(line), args);
}

} // namespace
