// The quoting table natively, under the sanitizers, with the independent
// splitter of argv_split.h (checked against the platform's own splitter in
// tests/environ) taking the quoted forms apart again.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "argv_split.h"
#include "quoting.h"
#include "quoting_cases.h"

namespace {

// Exactly quotedLength + 1 bytes, so an overrun is a sanitizer report.
std::string quoted(const std::string &arg)
{
    size_t n = quotedLength(arg.c_str());
    char *line = (char *)malloc(n + 1);
    line[0] = '\0';
    appendQuoted(line, arg.c_str());
    std::string out = line;
    free(line);
    return out;
}

TEST(QuotingNative, AppendsTheQuotedFormOfItsExactLength)
{
    for (const QuoteCase &c : quoteCases) {
        EXPECT_EQ(quoted(c.arg), c.appended) << c.arg;
        EXPECT_EQ(quotedLength(c.arg.c_str()), c.appended.size()) << c.arg;
    }
}

TEST(QuotingNative, SplittingTheLineGivesBackEveryArgument)
{
    std::vector<std::string> args;
    std::string line;
    for (const QuoteCase &c : quoteCases) {
        args.push_back(c.arg);
        line += (line.empty() ? "" : " ") + quoted(c.arg);
    }
    EXPECT_EQ(splitArguments(line), args);
}

} // namespace
