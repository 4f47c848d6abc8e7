/*
 * Checks the quoted form and its computed length against a shared table, then joins quoted
 * arguments into one line that the platform's splitter must take apart into the same arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>
#include "quoting.h"
#include "harness.h"
#include "quoting_cases.h"

namespace {

std::string quoted(const std::string &arg)
{
    // Zeroed, the buffer is an empty line to append to; the spare bytes hold the terminator.
    std::vector<char> line(quotedLength(arg.c_str()) + 16, '\0');
    appendQuoted(line.data(), arg.c_str());
    return line.data();
}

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
    // The blank comes from here, because appendQuoted adds no separator.
    for (const std::string &arg : args)
        line += " " + quoted(arg);
    EXPECT_EQ(zyltest::splitByPlatform(line), args);
}

} // namespace
