// The real reader on the C runtime, under Wine: every case runs the probe in
// a child whose environment block holds the case's variables, so EMPTY can
// really be set to an empty value (msvcrt's _putenv cannot make one).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "environ_cases.h"
#include "harness.h"

namespace {

using zyltest::crlf;
using zyltest::EnvChanges;

std::string probeProgram()
{
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(NULL, self, MAX_PATH);
    std::string path(self, n);
    return path.substr(0, path.rfind('\\')) + "\\zylenvironprobe.exe";
}

struct ProbeResult {
    zyltest::RunResult run;
    std::vector<std::optional<std::string>> values; // one per name asked for
};

EnvChanges caseEnvironment()
{
    EnvChanges env;
    for (const EnvironVariable &v : environCaseVariables)
        env[v.name] = std::string(v.value);
    env["U"] = std::nullopt;
    return env;
}

// Runs the probe on `pathArgument` and reads back the values of `names`.
ProbeResult probe(const zyltest::Tree &tree, const std::string &pathArgument,
                  const std::vector<std::string> &names, const EnvChanges &env = caseEnvironment())
{
    std::vector<std::string> args = {pathArgument};
    args.insert(args.end(), names.begin(), names.end());
    ProbeResult result;
    result.run = zyltest::run(tree, probeProgram(), args, env);
    const std::string &out = result.run.out;
    size_t at = 0;
    for (const std::string &name : names) {
        EXPECT_EQ(out.compare(at, name.size(), name), 0) << out;
        at += name.size();
        if (at < out.size() && out[at] == '!') {
            result.values.push_back(std::nullopt);
            at += 2;
            continue;
        }
        size_t colon = out.find(':', at);
        size_t length = std::stoul(out.substr(at + 1, colon - at - 1));
        result.values.push_back(out.substr(colon + 1, length));
        at = colon + 1 + length + 1;
    }
    EXPECT_EQ(at, out.size()) << out;
    return result;
}

class EnvironReader : public ::testing::Test {
protected:
    void SetUp() override { tree = zyltest::makeTree("environ reader"); }
    void TearDown() override { zyltest::removeTree(tree); }
    std::string file(const std::string &content, const std::string &name = "Zylcmd_environ")
    {
        std::string path = tree.root + "\\" + name;
        zyltest::writeFile(path, content);
        return path;
    }
    zyltest::Tree tree;
};

TEST_F(EnvironReader, EachLineOfTheTableOnTheCRuntime)
{
    for (const EnvironCase &c : environCases) {
        EnvChanges env = caseEnvironment();
        if (c.preset)
            env[c.name] = std::string(c.preset);
        ProbeResult r = probe(tree, file(std::string(c.line) + "\n"), {c.name, "EMPTY"}, env);
        EXPECT_EQ(r.run.status, 1u) << c.line;
        EXPECT_EQ(r.run.err, "") << c.line;
        ASSERT_EQ(r.values.size(), 2u) << c.line;
        if (c.expected)
            EXPECT_EQ(r.values[0], std::optional<std::string>(c.expected)) << c.line;
        else
            EXPECT_EQ(r.values[0], std::nullopt) << c.line;
        // The case environment really has EMPTY set and empty.
        EXPECT_EQ(r.values[1], std::optional<std::string>("")) << c.line;
    }
}

TEST_F(EnvironReader, AssignsInFileOrderAndReadsCrLfFiles)
{
    ProbeResult r = probe(tree, file("A=1\r\nB=${A}2\r\n\r\n# c\r\nA=3\r\nC='${A}'${B}\r\n"),
                          {"A", "B", "C"});
    EXPECT_EQ(r.run.status, 1u);
    EXPECT_EQ(r.run.err, "");
    EXPECT_EQ(r.values[0], std::optional<std::string>("3"));
    EXPECT_EQ(r.values[1], std::optional<std::string>("12"));
    EXPECT_EQ(r.values[2], std::optional<std::string>("312"));
}

TEST_F(EnvironReader, ReportsTwoInvalidLines)
{
    std::string path = file("A=1\nthis line has no equals sign\n  another bad one  \nB=2\n");
    ProbeResult r = probe(tree, path, {"A", "B"});
    EXPECT_EQ(r.run.status, 1u);
    EXPECT_EQ(r.run.err, crlf("\n   File " + path + " contains invalid line(s)\n"
                              "      this line has no equals sign\n"
                              "      another bad one\n"
                              "   They were ignored\n\n"));
    EXPECT_EQ(r.values[0], std::optional<std::string>("1"));
    EXPECT_EQ(r.values[1], std::optional<std::string>("2"));
}

TEST_F(EnvironReader, ReportsAnOverLongLineAndReadsTheNextOne)
{
    std::string path = file("A=" + std::string(100000, 'y') + "\nNEXT=1\n");
    ProbeResult r = probe(tree, path, {"A", "NEXT"});
    EXPECT_EQ(r.run.status, 1u);
    EXPECT_EQ(r.run.err, crlf("\n   File " + path + " contains invalid line(s)\n      A=" +
                              std::string(43, 'y') +
                              "[... truncated] (too long)\n   They were ignored\n\n"));
    EXPECT_EQ(r.values[0], std::nullopt);
    EXPECT_EQ(r.values[1], std::optional<std::string>("1"));
}

TEST_F(EnvironReader, ReportOfFortyLongLinesKeepsItsClosingText)
{
    std::string content;
    std::string expected;
    for (int i = 0; i < 40; i++) {
        std::string head = "invalid line " + std::to_string(i) + " ";
        std::string line = head + std::string(70 - head.size(), '-');
        content += line + "\n";
        if (i < 25)
            expected += "\n      " + line;
    }
    std::string path = "environ-with-25-chars.txt";
    ASSERT_EQ(path.size(), 25u);
    file(content, path);
    ProbeResult r = probe(tree, path, {});
    std::string report = "\n   File " + path + " contains invalid line(s)" + expected +
                         "\n   They were ignored\n";
    EXPECT_LE(report.size(), 2047u);
    EXPECT_EQ(r.run.err, crlf(report + "\n"));
}

TEST_F(EnvironReader, LineOf99998CharactersIsReadOneMoreIsOverLong)
{
    std::string path = file("A=1" + std::string(99995, ' ') + "\nB=2\n" + "C=1" +
                            std::string(99996, ' ') + "\nD=4\n");
    ProbeResult r = probe(tree, path, {"A", "B", "C", "D"});
    EXPECT_EQ(r.run.err, crlf("\n   File " + path +
                              " contains invalid line(s)\n      C=1 (too long)\n"
                              "   They were ignored\n\n"));
    EXPECT_EQ(r.values[0], std::optional<std::string>("1"));
    EXPECT_EQ(r.values[1], std::optional<std::string>("2"));
    EXPECT_EQ(r.values[2], std::nullopt);
    EXPECT_EQ(r.values[3], std::optional<std::string>("4"));
}

TEST_F(EnvironReader, ExpansionOf99999CharactersIsUsedOneMoreFallsBack)
{
    // Q is 20,000 single quotes, which the quote walk removes: a used
    // expansion leaves "ok!", a fallen-back one the references as written.
    EnvChanges env = caseEnvironment();
    env["Q"] = std::string(20000, '\'');
    std::string refs = "${Q}${Q}${Q}${Q}";
    std::string used = "USED=ok!" + refs + std::string(99999 - 3 - 80000, '\'');
    std::string over = "OVER=ok!" + refs + std::string(100000 - 3 - 80000, '\'');
    ProbeResult r = probe(tree, file(used + "\n" + over + "\n"), {"USED", "OVER"}, env);
    EXPECT_EQ(r.run.err, "");
    EXPECT_EQ(r.values[0], std::optional<std::string>("ok!"));
    EXPECT_EQ(r.values[1], std::optional<std::string>("ok!" + refs));
}

TEST_F(EnvironReader, LongValuesReachTheEnvironment)
{
    // Windows keeps at most 32,767 characters in one variable.
    ProbeResult r = probe(tree, file("A=" + std::string(32000, 'a') + "\n"), {"A"});
    EXPECT_EQ(r.run.err, "");
    EXPECT_EQ(r.values[0], std::optional<std::string>(std::string(32000, 'a')));
}

TEST_F(EnvironReader, FileThatCannotBeOpenedGivesZeroAndNoOutput)
{
    ProbeResult r = probe(tree, tree.root + "\\no such folder\\Zylcmd_environ", {"X"});
    EXPECT_EQ(r.run.status, 0u);
    EXPECT_EQ(r.run.err, "");
    EXPECT_EQ(r.values[0], std::optional<std::string>("val"));
}

TEST_F(EnvironReader, NullPathGivesZero)
{
    ProbeResult r = probe(tree, "-", {});
    EXPECT_EQ(r.run.status, 0u);
    EXPECT_EQ(r.run.err, "");
    EXPECT_EQ(r.run.out, "");
}

TEST_F(EnvironReader, FileOfCommentsGivesOneAndNoOutput)
{
    ProbeResult r = probe(tree, file("# one\n\n   # two\n\t\n"), {});
    EXPECT_EQ(r.run.status, 1u);
    EXPECT_EQ(r.run.err, "");
    EXPECT_EQ(r.run.out, "");
}

} // namespace
