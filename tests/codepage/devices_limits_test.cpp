// Devices and limits in the code page the front ends run under: a port
// named with a superscript digit is a device in any code page (under 1252
// the superscripts are single bytes), and the processor's line limit is
// counted in the characters the line becomes, not in its bytes read as
// UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_page_tree.h"

using namespace zyltest;

namespace {

class CodePageDevices : public ::testing::TestWithParam<CodePageRun> {
protected:
    void SetUp() override
    {
        staged = stageCodePageTree(std::string("dev ") + runName(GetParam()), GetParam());
        ASSERT_EQ(probedCodePage(staged), localeCodePage(GetParam()));
    }

    RunResult runZylcmd(const std::string &words, const EnvChanges &more = {})
    {
        return runLine(staged.tree, quoteArgument(staged.zylcmd) + " " + words,
                       merged(staged.env, more));
    }

    Staged staged;
};

// Each name is tried dry first, which starts nothing, so that a fault shows
// as a failure rather than a run that hangs on the port; a namesake file in
// the current folder is never run.
TEST_P(CodePageDevices, APortNamedWithASuperscriptIsADevice)
{
    CodePageRun run = GetParam();
    const std::string root = staged.tree.root;
    placeProgram(staged.tree, "COM¹.exe", "zylrecorder");
    writeFile(root + "\\LPT².bat", "@echo ran> ran.txt\r\n");
    writeFile(root + "\\com³.bat", "@echo ran> ran.txt\r\n");
    makeDirectories(root + "\\sub");
    for (const std::string device : {"COM¹", "LPT²", "com³.bat", "sub\\lpt³.exe", "Com¹.txt"}) {
        std::string label = device + " under " + runName(run);
        RunResult dry = runZylcmd(device + " x", {{"ZYL_TRACE", "dry"}});
        ASSERT_EQ(dry.status, 9009u) << label << "\n" << dry.err;
        EXPECT_EQ(traced(dry.err, "road"), std::vector<std::string>{"refused: no such program: it names a device"})
            << label;
        ASSERT_TRUE(records(staged.tree).empty()) << label;

        RunResult real = runZylcmd(device + " x");
        EXPECT_EQ(real.status, 9009u) << label;
        EXPECT_EQ(real.err, crlf(inCodePage("unable to run " + device + "\n", run))) << label;
        EXPECT_EQ(real.out, "") << label;
        EXPECT_TRUE(records(staged.tree).empty()) << label;
    }
    EXPECT_FALSE(fileExists(root + "\\ran.txt"));
}

// The line the processor gets: its length in characters, from the dry
// run's trace (in the run's code page, where each of these characters is
// one byte).
size_t tracedLineUnits(const RunResult &dry)
{
    std::vector<std::string> line = traced(dry.err, "line");
    return line.size() == 1 ? line[0].size() : 0;
}

// "Ã©" is two characters, in UTF-8 as in 1252; under 1252 their bytes, read
// as UTF-8, are the one character é: a count of the line's bytes as UTF-8
// takes 8,192 characters for about 4,100 and lets a line over the limit
// through.
// Under 1252, where each of these characters is one byte (under UTF-8 the
// composers' byte buffers come first).
class CodePageLimits : public CodePageDevices {};

TEST_P(CodePageLimits, TheProcessorsLineLimitIsCountedInTheCodePagesCharacters)
{
    CodePageRun run = GetParam();
    writeFile(staged.tree.root + "\\zylbat.bat", "@\"" + staged.tools + "\\zyltool.exe\" %*\r\n");
    // The line with the argument's head alone tells what the line holds
    // besides the rest (the blank keeps the argument in quotes).
    RunResult probe = runZylcmd("zylbat \"a b\"", {{"ZYL_TRACE", "dry"}});
    ASSERT_EQ(probe.status, 0u) << probe.err;
    size_t around = tracedLineUnits(probe);
    ASSERT_GT(around, 0u) << probe.err;
    // The rest that makes the line exactly the limit (the trace is in the
    // code page, whose bytes are its characters).
    size_t room = 8191 - around;
    std::string fits = "a b";
    for (size_t i = 0; i + 2 <= room; i += 2)
        fits += "Ã©";
    if (room % 2)
        fits += "x";
    std::string label = std::string("under ") + runName(run);

    // At the limit the line is made (Wine's processor itself fails lines
    // that long, so it is not run here).
    RunResult dry = runZylcmd("zylbat \"" + fits + "\"", {{"ZYL_TRACE", "dry"}});
    EXPECT_EQ(dry.status, 0u) << label;
    EXPECT_EQ(tracedLineUnits(dry), 8191u) << label;
    EXPECT_TRUE(records(staged.tree).empty()) << label;

    // One character more is refused before anything starts.
    RunResult r = runZylcmd("zylbat \"" + fits + "y\"");
    EXPECT_EQ(r.status, 27u) << label;
    EXPECT_EQ(r.err, crlf("command line too long\n")) << label;
    EXPECT_EQ(r.out, "") << label;
    EXPECT_TRUE(records(staged.tree).empty()) << label;
}

// Characters of 1252 whose bytes read as UTF-8 are half as many: `count`
// of them, in UTF-8.
std::string halvedAsUtf8(size_t count)
{
    std::string text;
    for (size_t i = 0; i + 2 <= count; i += 2)
        text += "Ã©";
    return count % 2 ? text + "x" : text;
}

// A site-file value of 32,766 characters reaches the child whole; one more
// is not set and is listed as too long, as it would reach the child garbled.
TEST_P(CodePageLimits, TheSiteFilesValueLimitIsCountedInTheCodePagesCharacters)
{
    CodePageRun run = GetParam();
    std::string fits = halvedAsUtf8(32766);
    writeSiteFile(staged, inCodePage("LONG=" + fits + "\n", run));
    RunResult r = runZylcmd("zyltool");
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.err, "");
    std::vector<nlohmann::json> seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(envOf(seen[0], "LONG"), fits);
    clearLog(staged.tree);

    std::string over = fits + "y";
    writeSiteFile(staged, inCodePage("LONG=" + over + "\n", run));
    r = runZylcmd("zyltool");
    EXPECT_EQ(r.status, 0u);
    // The report shows the line's first 45 bytes.
    std::string shown = inCodePage("LONG=" + over, run).substr(0, 45);
    EXPECT_EQ(r.err, siteFileReport(staged, "      " + shown + "[... truncated] (too long)\n"));
    seen = records(staged.tree);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(envOf(seen[0], "LONG"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageLimits, ::testing::Values(RUN_1252),
                         [](const ::testing::TestParamInfo<CodePageRun> &) {
                             return std::string("Cp1252");
                         });
INSTANTIATE_TEST_SUITE_P(CodePages, CodePageDevices, ::testing::Values(RUN_UTF8, RUN_1252),
                         [](const ::testing::TestParamInfo<CodePageRun> &param) {
                             return std::string(param.param == RUN_UTF8 ? "Utf8" : "Cp1252");
                         });

} // namespace
