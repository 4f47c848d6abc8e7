// The real reader on the C runtime, under Wine: every case runs the probe in
// a child whose environment block holds the case's variables, so EMPTY can
// really be set to an empty value (msvcrt's _putenv cannot make one).
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "block_names.h"
#include "environ_cases.h"
#include "harness.h"

namespace {

using zyltest::crlf;
using zyltest::EnvChanges;

std::string probeProgram()
{
    wchar_t self[32768];
    DWORD n = GetModuleFileNameW(NULL, self, 32768);
    std::string path = zyltest::narrow(std::wstring(self, n));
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
    return env;
}

std::string upper(std::string text)
{
    for (char &c : text)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    return text;
}

// `env` and nothing else: every other variable of this process is removed,
// but the few the platform needs to start a program, so a caller's
// environment cannot change what the reader sees.
EnvChanges isolated(const EnvChanges &env)
{
    std::set<std::string> given;
    for (const auto &change : env)
        given.insert(upper(change.first));
    EnvChanges out = env;
    wchar_t *block = GetEnvironmentStringsW();
    for (wchar_t *entry = block; *entry; entry += wcslen(entry) + 1) {
        const wchar_t *equals = wcschr(entry + 1, L'=');
        if (!equals)
            continue;
        std::string name = zyltest::narrow(std::wstring(entry, (size_t)(equals - entry)));
        std::string key = upper(name);
        if (!given.count(key) && key != "SYSTEMROOT" && key != "WINDIR" && key != "SYSTEMDRIVE")
            out[name] = std::nullopt;
    }
    FreeEnvironmentStringsW(block);
    if (!given.count("ZYL_STANDIN_LOG"))
        out["ZYL_STANDIN_LOG"] = std::nullopt;
    return out;
}

// Runs the probe on `pathArgument` in an environment of `env` alone and
// reads back the values of `names`.
ProbeResult probe(const zyltest::Tree &tree, const std::string &pathArgument,
                  const std::vector<std::string> &names, const EnvChanges &env = caseEnvironment())
{
    std::vector<std::string> args = {pathArgument};
    args.insert(args.end(), names.begin(), names.end());
    ProbeResult result;
    result.run = zyltest::run(tree, probeProgram(), args, isolated(env));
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

TEST_F(EnvironReader, TheCallersEnvironmentDoesNotReachTheProbe)
{
    // Run with A, NEXT and U set in this process: the probe sees none.
    _putenv("A=x");
    _putenv("NEXT=x");
    _putenv("U=x");
    ProbeResult r = probe(tree, file("B=${A-unset}${U-}\n"), {"A", "NEXT", "U", "B"});
    _putenv("A=");
    _putenv("NEXT=");
    _putenv("U=");
    EXPECT_EQ(r.values[0], std::nullopt);
    EXPECT_EQ(r.values[1], std::nullopt);
    EXPECT_EQ(r.values[2], std::nullopt);
    EXPECT_EQ(r.values[3], std::optional<std::string>("unset"));
}

// The names among `names`, in the order the block of this process or of a
// probe run (the value of "*") holds them.
std::vector<std::string> orderOf(const std::string &blockNames, const std::vector<std::string> &names)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < blockNames.size()) {
        size_t feed = blockNames.find('\n', at);
        std::string name = blockNames.substr(at, feed - at);
        for (const std::string &n : names)
            if (upper(n) == upper(name))
                out.push_back(n);
        at = feed + 1;
    }
    return out;
}

std::optional<std::string> ownValue(const char *name)
{
    const char *value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST_F(EnvironReader, EndsAsTheSameAssignmentsMadeOneByOne)
{
    // The runtime's own rules, applied line by line: names that differ in
    // the case of a non-ASCII letter, and where a variable removed and set
    // again stands in the block. The same _putenv calls made here, one by
    // one, are the reference.
    std::string eAcute = "\xC3\x89", eSmall = "\xC3\xA9"; // É, é
    ProbeResult r = probe(tree,
                          file(eAcute + "=1\n" + eSmall + "=2\nR=${" + eAcute + "}|${" + eSmall +
                               "}\nA1=1\nB1=2\nA1=''\nA1=3\n"),
                          {eAcute, eSmall, "R", "A1", "B1", "*"}, {});
    EXPECT_EQ(r.run.err, "");

    std::string setAcute = eAcute + "=1", setSmall = eSmall + "=2";
    _putenv(setAcute.c_str());
    _putenv(setSmall.c_str());
    std::optional<std::string> acute = ownValue(eAcute.c_str()), small = ownValue(eSmall.c_str());
    std::string reference = acute.value_or("") + "|" + small.value_or("");
    _putenv("A1=1");
    _putenv("B1=2");
    _putenv("A1=");
    _putenv("A1=3");
    std::vector<std::string> referenceOrder = orderOf(blockNames(), {"A1", "B1"});
    for (const std::string &name : {eAcute, eSmall, std::string("A1"), std::string("B1")})
        _putenv((name + "=").c_str());

    EXPECT_EQ(r.values[0], acute);
    EXPECT_EQ(r.values[1], small);
    EXPECT_EQ(r.values[2], std::optional<std::string>(reference));
    EXPECT_EQ(r.values[3], std::optional<std::string>("3"));
    ASSERT_TRUE(r.values[5].has_value());
    EXPECT_EQ(orderOf(*r.values[5], {"A1", "B1"}), referenceOrder);
}

TEST_F(EnvironReader, NulCrLfOrCrLfAtTheLineLengthEdge)
{
    // "A=1", blanks, then the byte(s) at offset `at`, "B=2\n", "C=3\n", read
    // in text mode: a line feed (or a CR LF, which arrives as one) at 99,998
    // ends a line that is read; later, an over-long line whose rest is
    // discarded through it. A NUL or a lone CR leaves the line feed after
    // "B=2": over-long wherever they stand.
    for (size_t at : {99998u, 99999u, 100000u, 100001u}) {
        for (std::string mark : {std::string(1, '\0'), std::string("\r"), std::string("\n"),
                                 std::string("\r\n")}) {
            std::string path = file("A=1" + std::string(at - 3, ' ') + mark + "B=2\nC=3\n");
            ProbeResult r = probe(tree, path, {"A", "B", "C"}, {});
            bool feed = mark.back() == '\n';
            bool read = feed && at == 99998;
            std::string where = "mark " + std::to_string((int)mark[0]) + "/" +
                                std::to_string(mark.size()) + " at " + std::to_string(at);
            EXPECT_EQ(r.run.err, read ? "" : crlf("\n   File " + path +
                                                  " contains invalid line(s)\n      A=1 (too long)\n"
                                                  "   They were ignored\n\n"))
                << where;
            EXPECT_EQ(r.values[0], read ? std::optional<std::string>("1") : std::nullopt) << where;
            EXPECT_EQ(r.values[1], feed ? std::optional<std::string>("2") : std::nullopt) << where;
            EXPECT_EQ(r.values[2], std::optional<std::string>("3")) << where;
        }
    }
}

TEST_F(EnvironReader, AValueNoChildCouldReceiveIsListedEachTimeAndNotSet)
{
    // 32,766 characters reach a child intact, 32,767 do not; four-byte
    // characters count two. A later reference sees what was there before.
    std::string pairs;
    for (int i = 0; i < 16383; i++)
        pairs += "\xF0\x9F\x98\x80";
    EnvChanges env = {{"OVER", "old"}};
    std::string over = "OVER=" + std::string(32767, 'o');
    std::string path = file("FITS=" + std::string(32766, 'f') + "\n" + over + "\nR=${OVER}\n" +
                            over + "\nPAIRS=" + pairs + "\nPAIRS2=" + pairs + "x\n");
    ProbeResult r = probe(tree, path, {"FITS", "OVER", "R", "PAIRS", "PAIRS2"}, env);
    EXPECT_EQ(r.run.status, 1u);
    std::string listed = "      OVER=" + std::string(40, 'o') + "[... truncated] (too long)\n";
    EXPECT_EQ(r.run.err, crlf("\n   File " + path + " contains invalid line(s)\n" + listed + listed +
                              "      PAIRS2=" + pairs.substr(0, 38) +
                              "[... truncated] (too long)\n   They were ignored\n\n"));
    EXPECT_EQ(r.values[0], std::optional<std::string>(std::string(32766, 'f')));
    EXPECT_EQ(r.values[1], std::optional<std::string>("old"));
    EXPECT_EQ(r.values[2], std::optional<std::string>("old"));
    EXPECT_EQ(r.values[3], std::optional<std::string>(pairs));
    EXPECT_EQ(r.values[4], std::nullopt);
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
