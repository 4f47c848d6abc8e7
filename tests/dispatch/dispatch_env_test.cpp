// The environment the utility commands' children see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_tree.h"

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

// Runs `Zyl CMD build p` (or Zylcmd) and returns the one record it made.
nlohmann::json buildRecord(const Staged &s, const EnvChanges &extra, bool viaZylcmd = false)
{
    EnvChanges env = merged(s.env, extra);
    RunResult r = viaZylcmd ? run(s.tree, s.zylcmd, {"build", "p"}, env)
                            : run(s.tree, s.zyl, {"CMD", "build", "p"}, env);
    // EXPECT and not ASSERT, here and below: a fatal assertion returns without a value, which a
    // function with a result cannot do.
    EXPECT_EQ(r.status, 0u) << r.err;
    std::vector<nlohmann::json> recs = records(s.tree);
    EXPECT_EQ(recs.size(), 1u);
    // With no record, back() would be undefined, so an empty object stands in and the caller's
    // checks fail in the ordinary way.
    nlohmann::json last = recs.empty() ? nlohmann::json::object() : recs.back();
    // The log grows with each run. Emptying it here lets the next call expect exactly one record
    // again, even on the same tree.
    clearLog(s.tree);
    return last;
}

// Both programs must prepare the same environment, so one staged tree serves both and only the
// program started differs.
TEST(CommandEnvironment, IsPreparedVariableByVariable)
{
    Staged s = stageDispatchTree("environment");
    for (bool viaZylcmd : {false, true}) {
        // BINDIR and ZYL_ARCH come in with wrong values, which shows that they are replaced and
        // not merely filled in when missing.
        nlohmann::json rec = buildRecord(s, {{"BINDIR", "before"}, {"ZYL_ARCH", "/i386"}}, viaZylcmd);
        // ZYL_HOME is expected with forward slashes, while the PATH entry below keeps the home as
        // it was staged and adds "\bin/x64" to it.
        EXPECT_EQ(envOf(rec, "ZYL_HOME"), slashed(s.home));
        EXPECT_EQ(envOf(rec, "ZYL_VERSION"), "4.6.0");
        EXPECT_EQ(envOf(rec, "ZYL_CMD"), "Zyl CMD") << "also under Zylcmd";
        EXPECT_EQ(envOf(rec, "PATH"), s.home + "\\bin/x64;" + *s.env.at("PATH"));
        EXPECT_EQ(envOf(rec, "ZYL_ARCH"), "/x64");
        EXPECT_EQ(envOf(rec, "BINDIR"), "bin/x64");
    }
}

// Walks the order TMPDIR, TEMP, TMP, user directory by making the earlier candidates unusable one
// after another: a file, an unset variable, an empty value, a missing path.
TEST(CommandEnvironment, TmpDirIsADirectoryElseTheUserDirectory)
{
    Staged s = stageDispatchTree("tmpdir");
    std::string file = s.tree.root + "\\a file";
    std::string dir1 = s.tree.root + "\\dir one", dir2 = s.tree.root + "\\dir two";
    writeFile(file, "x");
    makeDirectories(dir1);
    makeDirectories(dir2);
    std::string user = s.tree.root + "\\user";
    // An empty optional takes the variable out of the child's environment, which is a different
    // case from setting it to "".
    std::optional<std::string> unset;

    // TEMP and TMP are both directories here, so getting dir1 proves that TEMP is asked first.
    // ZYL_USER ends in a backslash, and HOME is expected without it.
    nlohmann::json rec = buildRecord(
        s, {{"ZYL_USER", user + "\\"}, {"TMPDIR", file}, {"TEMP", dir1}, {"TMP", dir2}, {"HOME", unset}});
    EXPECT_EQ(envOf(rec, "TMPDIR"), dir1) << "TMPDIR names a file: TEMP";
    EXPECT_EQ(envOf(rec, "HOME"), user) << "HOME unset: the user directory";

    // HOME names a directory that was never made and is still kept: unlike TMPDIR, a HOME that is
    // set is not checked.
    rec = buildRecord(s, {{"ZYL_USER", user}, {"TMPDIR", dir2}, {"TEMP", dir1}, {"HOME", "Q:\\nowhere"}});
    EXPECT_EQ(envOf(rec, "TMPDIR"), dir2) << "a directory stays";
    EXPECT_EQ(envOf(rec, "HOME"), "Q:\\nowhere") << "a HOME that is set stays";

    rec = buildRecord(s, {{"ZYL_USER", user}, {"TMPDIR", unset}, {"TEMP", file}, {"TMP", dir2}});
    EXPECT_EQ(envOf(rec, "TMPDIR"), dir2) << "TEMP names a file: TMP";

    rec = buildRecord(s, {{"ZYL_USER", user}, {"TMPDIR", ""}, {"TEMP", s.tree.root + "\\missing"},
                          {"TMP", file}});
    EXPECT_EQ(envOf(rec, "TMPDIR"), user) << "none usable";
}

// Each line of the site file probes the order of the steps. A value that survives was read before
// the step that uses it, and a value that is lost was overwritten by a later step.
TEST(CommandEnvironment, SiteFileComesAfterZylHomeAndBeforeTheRest)
{
    Staged s = stageDispatchTree("site");
    std::string siteUser = s.tree.root + "\\site user";
    std::string siteTemp = s.tree.root + "\\site temp";
    makeDirectories(siteTemp);
    writeSiteFile(s,
              "SITE_SEEN=${ZYL_HOME}/site\n"
              "ZYL_VERSION=9.9\n"
              "ZYL_CMD=other\n"
              "ZYL_ARCH=/i386\n"
              "BINDIR=elsewhere\n"
              "PATH='C:\\site;" + s.tools + "'\n"
              "TEMP='" + siteTemp + "'\n"
              "ZYL_USER='" + siteUser + "'\n");
    std::optional<std::string> unset;
    // TMPDIR and HOME must be unset here, otherwise they would be kept and the site file's TEMP
    // and ZYL_USER would never be consulted.
    nlohmann::json rec = buildRecord(s, {{"TMPDIR", unset}, {"HOME", unset}});
    // The reference can only expand to the home if ZYL_HOME is already set when the site file is
    // read.
    EXPECT_EQ(envOf(rec, "SITE_SEEN"), slashed(s.home) + "/site");
    EXPECT_EQ(envOf(rec, "ZYL_VERSION"), "4.6.0");
    EXPECT_EQ(envOf(rec, "ZYL_CMD"), "Zyl CMD");
    EXPECT_EQ(envOf(rec, "ZYL_ARCH"), "/x64");
    EXPECT_EQ(envOf(rec, "BINDIR"), "bin/x64");
    // The program folder goes in front of the PATH the site file set, not the one this test
    // started with.
    EXPECT_EQ(envOf(rec, "PATH"), s.home + "\\bin/x64;C:\\site;" + s.tools);
    EXPECT_EQ(envOf(rec, "TMPDIR"), siteTemp);
    EXPECT_EQ(envOf(rec, "HOME"), siteUser);
}

// The site file is read to its end whatever Ctrl-Z bytes it holds: one in a
// line, or on a line of its own with more after it, leaves only that line
// unset and listed; one with nothing but Ctrl-Z, CR and LF after it ends the
// file, as old editors wrote it. CR LF line ends read as ever.
TEST(CommandEnvironment, ACtrlZInTheSiteFileCutsNothingSilently)
{
    Staged s = stageDispatchTree("site ctrl-z");
    writeSiteFile(s, "FIRST=1\r\n"
                     "MIDDLE=a\x1A" "b\r\n"
                     "AFTER=2\n"
                     "\x1A\r\n"
                     "LAST=3\x1A\r\n"
                     "\x1A\x1A");
    for (const std::string &program : {s.zyl, s.zylcmd}) {
        Strings args = {"build", "p"};
        if (program == s.zyl)
            args.insert(args.begin(), "CMD");
        RunResult r = run(s.tree, program, args, s.env);
        EXPECT_EQ(r.status, 0u) << program;
        EXPECT_EQ(r.out, "") << program;
        EXPECT_EQ(r.err, siteFileReport(s, "      MIDDLE=a\\x1Ab (a Ctrl-Z inside the line)\n"
                                           "      \\x1A (a Ctrl-Z inside the line)\n"))
            << program;
        std::vector<nlohmann::json> recs = records(s.tree);
        ASSERT_EQ(recs.size(), 1u) << program;
        EXPECT_EQ(envOf(recs[0], "FIRST"), "1");
        EXPECT_EQ(envOf(recs[0], "MIDDLE"), std::nullopt);
        EXPECT_EQ(envOf(recs[0], "AFTER"), "2");
        EXPECT_EQ(envOf(recs[0], "LAST"), "3");
        clearLog(s.tree);
    }

    // At the very end, after the last line's own text: nothing to report.
    writeSiteFile(s, "FIRST=1\r\nLAST=3\x1A\x1A\r\n\x1A");
    RunResult r = run(s.tree, s.zylcmd, {"build", "p"}, s.env);
    EXPECT_EQ(r.status, 0u);
    EXPECT_EQ(r.err, "");
    std::vector<nlohmann::json> recs = records(s.tree);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(envOf(recs[0], "FIRST"), "1");
    EXPECT_EQ(envOf(recs[0], "LAST"), "3");
}

// The limit applies to the whole value, the added front entry included. With a home of C:\Z that
// entry and its semicolon take 13 characters, which would leave room for 32753.
TEST(CommandEnvironment, APathTooLongForThePlatformIsRefused)
{
    Staged s = stageDispatchTree("long path");
    // The longest value that still reaches a child intact is 32766 characters.
    size_t room = 32766 - (s.home + "\\bin/x64;").size();
    writeSiteFile(s, "PATH=" + std::string(room, 'y') + "\n");
    nlohmann::json rec = buildRecord(s, {});
    EXPECT_EQ(envOf(rec, "PATH"), s.home + "\\bin/x64;" + std::string(room, 'y'));

    // One character more makes the value 32767 long. The command then ends with status 4 before
    // any child starts, and the log stays empty because buildRecord cleared the record of the run
    // before.
    writeSiteFile(s, "PATH=" + std::string(room + 1, 'y') + "\n");
    RunResult r = run(s.tree, s.zyl, {"CMD", "build", "p"}, s.env);
    EXPECT_EQ(r.status, 4u);
    EXPECT_EQ(r.err, crlf("PATH too long\n"));
    EXPECT_TRUE(records(s.tree).empty());
}

TEST(CommandEnvironment, ANameNoChildCouldReceiveIsNotSetAndNamed)
{
    // A name of 32,766 UTF-16 units reaches the stand-in intact; one of
    // 32,767 or more would reach it cut, garbled or not at all, so it is
    // not set, the report names the line, and the command runs as before.
    Staged s = stageDispatchTree("name limit");
    // "Q" and 32765 letters make 32766 units, the longest name that passes.
    std::string fits = "Q" + std::string(32765, 'n');
    std::string wide;
    // Each round adds one character of three UTF-8 bytes that is a single UTF-16 unit, so the name
    // has 32767 units in 98301 bytes.
    for (int i = 0; i < 32767; i++)
        wide += "\xE4\xB8\xAD";
    writeSiteFile(s, "BEFORE=1\n" + std::string(40000, 'N') +
                                                         "=v\n" + fits + "=f\n" + wide +
                                                         "=w\nAFTER=2\n");
    RunResult r = run(s.tree, s.zylcmd, {"build", "p"}, s.env);
    EXPECT_EQ(r.status, 0u);
    // The report shows the first 45 bytes of a refused line. For the wide name that is 15 whole
    // characters, so the cut does not split one.
    EXPECT_EQ(r.err, siteFileReport(s, "      " + std::string(45, 'N') + "[... truncated] (too long)\n"
                                "      " + wide.substr(0, 45) + "[... truncated] (too long)\n"));
    std::vector<nlohmann::json> recs = records(s.tree);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(envOf(recs[0], fits), "f");
    EXPECT_EQ(envOf(recs[0], "BEFORE"), "1");
    // AFTER stands below both refused lines, so its arrival shows that reading went on past them.
    EXPECT_EQ(envOf(recs[0], "AFTER"), "2");
    // Nothing else of a long name arrived, whole or in part.
    for (const auto &entry : recs[0].at("environment").items()) {
        // The name that fits is long by design and is left out. Any other long name, or one of the
        // values v and w that only the refused lines carry, would mean that part of a refused
        // assignment got through.
        if (entry.key() != fits) {
            EXPECT_LT(entry.key().size(), 1000u) << entry.key().substr(0, 20);
            EXPECT_NE(entry.value(), "v");
            EXPECT_NE(entry.value(), "w");
        }
    }
}

TEST(CommandEnvironment, AValueNoChildCouldReceiveIsNotSetAndNamed)
{
    // 32,766 characters reach the stand-in intact; 32,767 are not set, the
    // site file's report or a line on stderr names the variable, and the
    // command runs as before.
    Staged s = stageDispatchTree("child limit");
    // Only the value counts towards the limit: OVER has 32767 characters after the equals sign,
    // one more than FITS.
    std::string over = "OVER=" + std::string(32767, 'o');
    writeSiteFile(s,
              "FITS=" + std::string(32766, 'f') + "\n" + over + "\nAFTER=1\n");
    std::optional<std::string> unset;
    EnvChanges env = s.env;
    // OVER is removed so that an inherited value cannot pass for a set one. The other four are
    // removed so that TMPDIR and HOME both fall back to ZYL_USER.
    for (const char *name : {"OVER", "TMPDIR", "TEMP", "TMP", "HOME"})
        env[name] = unset;
    env["ZYL_USER"] = std::string(32766, 'u');
    RunResult r = run(s.tree, s.zylcmd, {"build", "p"}, env);
    EXPECT_EQ(r.status, 0u);
    // The 45 characters shown are "OVER=" and 40 of the value.
    EXPECT_EQ(r.err, siteFileReport(s, "      OVER=" + std::string(40, 'o') + "[... truncated] (too long)\n"));
    std::vector<nlohmann::json> recs = records(s.tree);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(envOf(recs[0], "FITS"), std::string(32766, 'f'));
    EXPECT_EQ(envOf(recs[0], "OVER"), unset);
    EXPECT_EQ(envOf(recs[0], "AFTER"), "1");
    EXPECT_EQ(envOf(recs[0], "TMPDIR"), std::string(32766, 'u')) << "the user directory";
    EXPECT_EQ(envOf(recs[0], "HOME"), std::string(32766, 'u'));

    // A user directory of 32,767 characters: TMPDIR and HOME, which would
    // take it, are named and left unset.
    writeSiteFile(s, "");
    // The log still holds the first run's record, and without this the count of one below would
    // fail.
    clearLog(s.tree);
    env["ZYL_USER"] = std::string(32767, 'u');
    r = run(s.tree, s.zylcmd, {"build", "p"}, env);
    EXPECT_EQ(r.status, 0u);
    // The whole of stderr is compared, so the order counts as well: TMPDIR is handled before HOME.
    // The emptied site file adds no report of its own.
    EXPECT_EQ(r.err, crlf("Variable 'TMPDIR' not set: its value has 32767 characters or more\n"
                          "Variable 'HOME' not set: its value has 32767 characters or more\n"));
    recs = records(s.tree);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(envOf(recs[0], "TMPDIR"), unset);
    EXPECT_EQ(envOf(recs[0], "HOME"), unset);
    EXPECT_EQ(envOf(recs[0], "ZYL_VERSION"), "4.6.0");
}

TEST(CommandEnvironment, OptionsBeforeCmdBecomeCarriageReturns)
{
    Staged s = stageDispatchTree("options");
    RunResult r = run(s.tree, s.zyl, {"--vanilla", "CMD", "INSTALL", "pkg"}, s.env);
    EXPECT_EQ(r.status, 0u);
    std::vector<nlohmann::json> recs = records(s.tree);
    ASSERT_EQ(recs.size(), 1u);
    for (const char *name : {"ZYL_PROFILE_USER", "ZYL_PROFILE", "ZYL_ENVIRON", "ZYL_ENVIRON_USER"})
        EXPECT_EQ(envOf(recs[0], name), "\r") << name;
    // The option has done its work through the environment and must not show up in the child's
    // command line too.
    EXPECT_EQ(recs[0]["commandLine"].get<std::string>().find("--vanilla"), std::string::npos);
    // The line carries nextArg"pkg", and the quotes disappear when the child's arguments are
    // split.
    EXPECT_EQ(argvOf(recs[0]).back(), "nextArgpkg");

    // --no-site-file stands for ZYL_PROFILE and --no-environ for the two ZYL_ENVIRON names. -q
    // sets nothing, yet it does not stop the search for CMD.
    r = run(s.tree, s.zyl, {"--no-site-file", "--no-environ", "-q", "CMD", "check", "pkg"}, s.env);
    EXPECT_EQ(r.status, 0u);
    recs = records(s.tree);
    // The log is not cleared in this test, so the count rises with each run and the newest record
    // is the last one.
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(envOf(recs[1], "ZYL_PROFILE_USER"), std::nullopt);
    EXPECT_EQ(envOf(recs[1], "ZYL_PROFILE"), "\r");
    EXPECT_EQ(envOf(recs[1], "ZYL_ENVIRON"), "\r");
    EXPECT_EQ(envOf(recs[1], "ZYL_ENVIRON_USER"), "\r");
    EXPECT_EQ(argvOf(recs[1])[1], "-e");

    // Without CMD the option goes to the front end and sets nothing; nothing
    // of the commands' environment is prepared either.
    r = run(s.tree, s.zyl, {"--vanilla"}, s.env);
    EXPECT_EQ(r.status, 0u);
    recs = records(s.tree);
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(argvOf(recs[2]), (std::vector<std::string>{s.home + "/bin/x64/Zylterm.exe", "--vanilla"}));
    for (const char *name : {"ZYL_PROFILE_USER", "ZYL_HOME", "ZYL_VERSION", "ZYL_CMD", "BINDIR", "ZYL_ARCH"})
        EXPECT_EQ(envOf(recs[2], name), std::nullopt) << name;
}

} // namespace
