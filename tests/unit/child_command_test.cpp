// The composers' one budget rule (the rendered line and the outer quotes a
// budget counts, against the budget in bytes) and the bound a road renders in.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_command.h"

namespace {

struct BudgetCase {
    const char *name;
    std::string program; // the line is this program with `argument` after it
    std::string argument;
    size_t maxBytes;
    size_t quoteBytes;
    bool fits;
};

TEST(ChildCommandBudget, CountsTheRenderedLineAndItsOuterQuotes)
{
    const std::string p(9, 'p');
    const BudgetCase cases[] = {
        // Each budget at its edge: the dispatcher counts one quote, the
        // launcher two, the batch runner none.
        {"dispatcher at the edge", std::string(9899, 'p'), "", DISPATCH_BUDGET_BYTES, 1, true},
        {"dispatcher one over", std::string(9900, 'p'), "", DISPATCH_BUDGET_BYTES, 1, false},
        {"batch runner at the edge", std::string(9999, 'p'), "", BATCH_BUDGET_BYTES, 0, true},
        {"batch runner one over", std::string(10000, 'p'), "", BATCH_BUDGET_BYTES, 0, false},
        {"launcher at the edge", std::string(9998, 'p'), "", LAUNCH_BUDGET_BYTES, 2, true},
        {"launcher one over", std::string(9999, 'p'), "", LAUNCH_BUDGET_BYTES, 2, false},
        // The line as rendered, quotes and escapes of an argument included:
        // 9 + blank + "a \"b" is 17 bytes.
        {"quoted argument fits", p, "a \"b", 17, 0, true},
        {"quoted argument over", p, "a \"b", 16, 0, false},
        {"quoted argument, quotes counted", p, "a \"b", 18, 1, true},
        {"quoted argument, quotes counted, over", p, "a \"b", 18, 2, false},
        // Quotes alone over the budget leave nothing for the line.
        {"empty line, quotes fill the budget", "", "", 2, 2, true},
        {"empty line, quotes over the budget", "", "", 1, 2, false},
        {"line, quotes over the budget", "p", "", 0, 1, false},
    };
    for (const BudgetCase &c : cases) {
        ChildCommand command;
        clearChildCommand(&command);
        command.program = c.program.c_str();
        const char *arguments[] = {c.argument.c_str()};
        if (!c.argument.empty())
            setArguments(&command, " ", 0, 1, arguments);
        EXPECT_EQ(withinBudget(&command, c.maxBytes, c.quoteBytes) != 0, c.fits) << c.name;
    }
}

// The bound a road allocates by, against what the render writes: the
// arguments that grow most in quoting (quotes, backslashes before a quote
// or at the end), bare and quoted leading arguments, words of every kind.
TEST(ChildCommandRender, WritesNoMoreThanItsBound)
{
    struct RenderCase {
        const char *name;
        const char *program;
        int programQuoted;
        const char *leading;
        int leadingBare;
        std::vector<std::string> arguments;
    };
    const RenderCase cases[] = {
        {"no arguments", "p", 0, nullptr, 0, {}},
        {"program in quotes", "C:\\a b\\p.exe", 1, nullptr, 0, {}},
        {"empty arguments", "", 0, nullptr, 0, {"", ""}},
        {"only quotes", "p", 0, nullptr, 0, {"\"\"\"\""}},
        {"backslashes before quotes", "p", 0, nullptr, 0, {"\\\"\\\\\"\\\\\\\""}},
        {"backslashes at the end", "p", 1, nullptr, 0, {"\\\\\\\\"}},
        {"quoted leading argument", "sh", 0, "\"\\", 0, {"a"}},
        {"bare leading argument", "sh", 0, "script", 1, {"\\\""}},
    };
    for (const RenderCase &c : cases) {
        std::vector<const char *> vector;
        for (const std::string &argument : c.arguments)
            vector.push_back(argument.c_str());
        ChildCommand command;
        clearChildCommand(&command);
        command.program = c.program;
        command.programQuoted = c.programQuoted;
        command.fixedWords = " --fixed";
        command.leadingArgument = c.leading;
        command.leadingBare = c.leadingBare;
        command.closingWords = " --end";
        setArguments(&command, " ", 0, (int)vector.size(), vector.data());
        size_t bound = renderBound(c.program, &command);
        std::string line(bound + 1, '#');
        size_t length =
            renderCommand(&line[0], line.size(), c.program, c.programQuoted, &command, nullptr, nullptr);
        EXPECT_LE(length, bound) << c.name;
        EXPECT_EQ(length, commandLength(&command)) << c.name;
        EXPECT_EQ(strlen(line.c_str()), length) << c.name;
        // Cut short, snprintf's way: the whole length told, what fits
        // written and ended.
        char cut[6];
        EXPECT_EQ(renderCommand(cut, sizeof cut, c.program, c.programQuoted, &command, nullptr,
                                nullptr),
                  length)
            << c.name;
        EXPECT_EQ(std::string(cut), line.substr(0, std::min(length, sizeof cut - 1))) << c.name;
    }
}

} // namespace
