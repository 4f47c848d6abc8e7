// runChild in this process, with the recorder staged as a program and
// behind a batch script on the PATH.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "frontend.h"
#include "harness.h"

using namespace zyltest;

namespace {

// A line "<word><words>" whose program is a bare word, which runs to the
// first blank or quote.
int runBare(const std::string &line)
{
    // The search starts past the opening quote. In "set ZYL_CHECK" with its quotes, 15 characters,
    // end is 4: the program is set and the words are the 10 characters from the blank up to the
    // closing quote. For "tool" end is the closing quote and the words are empty.
    size_t end = line.find_first_of(" \"", 1);
    if (end == std::string::npos)
        end = line.size() - 1;
    std::string program = line.substr(1, end - 1);
    std::string words = line.substr(end, line.size() - 1 - end);
    // The command only points into program and words, so both strings must live until runChild
    // returns.
    ChildCommand command;
    clearChildCommand(&command);
    command.program = program.c_str();
    command.words = words.c_str();
    return runChild(&command);
}

// Gives each test its own tree, with the staged programs first on PATH and an empty work folder as
// the current one. PATH, the log variable and the current folder belong to the whole process, so
// TearDown has to put them back.
class RunCommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree = makeTree("run line");
        placeProgram(tree, "tools\\tool.exe", "zylrecorder");
        placeProgram(tree, "tools\\recorder.exe", "zylrecorder");
        // %~dp0 is the script's own folder, so the recorder beside it logs the arguments as they
        // are after the command processor has read them.
        writeFile(tree.root + "\\tools\\script.bat", "@\"%~dp0recorder.exe\" %*\r\n");
        makeDirectories(tree.root + "\\work");
        GetCurrentDirectoryW(32768, savedDirectory);
        SetCurrentDirectoryW(widen(tree.root + "\\work").c_str());
        savedPath = getenv("PATH") ? getenv("PATH") : "";
        setEnvVar("PATH", (tree.root + "\\tools;" + savedPath).c_str(), 0);
        setEnvVar("ZYL_STANDIN_LOG", tree.log.c_str(), 0);
    }
    void TearDown() override
    {
        setEnvVar("PATH", savedPath.c_str(), 0);
        setEnvVar("ZYL_STANDIN_LOG", "", 0);
        // Goes before removeTree: Windows does not delete a folder that is a process's current
        // one.
        SetCurrentDirectoryW(savedDirectory);
        removeTree(tree);
    }

    static std::string lineFor(const std::string &word, const std::vector<std::string> &args)
    {
        std::string line = "\"" + word;
        for (const std::string &arg : args)
            line += " " + quoteArgument(arg);
        return line + "\"";
    }

    std::vector<std::string> passedArguments()
    {
        // Any count but one comes back as a marker such as <0 records>, which fails the caller's
        // comparison and shows the count.
        std::vector<nlohmann::json> seen = records(tree);
        if (seen.size() != 1)
            return {"<" + std::to_string(seen.size()) + " records>"};
        std::vector<std::string> argv = argvOf(seen[0]);
        argv.erase(argv.begin());
        return argv;
    }

    Tree tree;
    std::string savedPath;
    wchar_t savedDirectory[32768];
};

// The processor leaves these alone inside quotes; !TMP! and a!b! also need delayed expansion to be
// off.
const std::vector<std::string> harmless = {
    "a^b", "&whoami", ">file.txt", "a<b", "|", "()", "trailing\\", "two\\\\", "", "tab\there",
    "\"", "\\\"", "!TMP!", "a!b!", "caf\xc3\xa9 \xce\xbb \xe4\xb8\xad \xf0\x9f\x98\x80",
};
// Quotes do not protect these: percent signs expand inside them, an embedded quote can leave the &
// after it bare, and a line feed ends the command.
const std::vector<std::string> processorHostile = {
    "%PATH%", "%%", "x\" & echo INJECTED & \"", "a\nb",
};

TEST_F(RunCommandLine, StartsABareWordThatNamesAProgramDirectly)
{
    std::vector<std::string> all = harmless;
    // No processor reads a directly started program's line, so both lists must arrive unchanged.
    all.insert(all.end(), processorHostile.begin(), processorHostile.end());
    std::string line = lineFor("tool", all);
    EXPECT_EQ(runBare(line), 0);
    EXPECT_EQ(passedArguments(), all);
    std::vector<nlohmann::json> seen = records(tree);
    ASSERT_EQ(seen.size(), 1u);
    // The line reaches it as the command processor would have passed it.
    EXPECT_EQ(seen[0]["commandLine"], line.substr(1, line.size() - 2));
    EXPECT_FALSE(fileExists(tree.root + "\\work\\file.txt"));
}

TEST_F(RunCommandLine, PassesABatchScriptOnlyWhatTheProcessorLeavesAlone)
{
    std::string line = lineFor("script", harmless);
    EXPECT_EQ(runBare(line), 0);
    EXPECT_EQ(passedArguments(), harmless);
    // The file would appear here if >file.txt were taken as a redirection.
    EXPECT_FALSE(fileExists(tree.root + "\\work\\file.txt"));

    for (const std::string &arg : processorHostile) {
        // Without the earlier records, an empty log proves that this argument started nothing.
        DeleteFileW(widen(tree.log).c_str());
        std::string hostileLine = lineFor("script", {"ok", arg});
        testing::internal::CaptureStderr();
        int status = runBare(hostileLine);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << arg;
        EXPECT_EQ(err.rfind("command not run: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_TRUE(records(tree).empty()) << arg;
    }
}

TEST_F(RunCommandLine, LeavesTheProcessorsOwnCommandsToIt)
{
    // "set NAME" succeeds only for a variable that is defined.
    setEnvVar("ZYL_CHECK", "seen", 0);
    EXPECT_EQ(runBare("\"set ZYL_CHECK\""), 0);
    setEnvVar("ZYL_CHECK", "", 0);
    EXPECT_EQ(runBare("\"set ZYL_CHECK\""), 1);
}

TEST_F(RunCommandLine, WithoutComspecTakesTheSystemsProcessorNotOneInTheCurrentFolder)
{
    // The decoy would leave a record if it were chosen, which the last check rules out.
    placeProgram(tree, "work\\cmd.exe", "zylrecorder");
    std::string saved = getenv("COMSPEC") ? getenv("COMSPEC") : "";
    setEnvVar("COMSPEC", "", 0);
    setEnvVar("ZYL_CHECK", "seen", 0);
    EXPECT_EQ(runBare("\"set ZYL_CHECK\""), 0);
    setEnvVar("ZYL_CHECK", "", 0);
    // Restored before the last check, since TearDown does not restore COMSPEC.
    setEnvVar("COMSPEC", saved.c_str(), 0);
    EXPECT_TRUE(records(tree).empty());
}

TEST_F(RunCommandLine, StartsNothingForAWordThatNamesNothing)
{
    testing::internal::CaptureStderr();
    // 9009 is also the status the command processor gives for an unknown command.
    EXPECT_EQ(runBare("\"no-such-tool-anywhere \"a\"\""), 9009);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "unable to run no-such-tool-anywhere\n");
}

TEST_F(RunCommandLine, RefusesAProcessorLineOverItsLimit)
{
    const char *processor = getenv("COMSPEC");
    // "<processor>" /v:off /s /c "set "<arg>"": set with an undefined name
    // answers 1: the line ran.
    size_t prefix = strlen(processor) + strlen("\"\" /v:off /s /c ");
    // Takes off the outer quotes (2), set (3), the blank (1) and the argument's quotes (2). With a
    // processor path of 27 characters the prefix is 43 and fits is 8140; the line is then 8148
    // long, and 43 + 8148 = 8191.
    size_t fits = 8191 - prefix - 2 - 3 - 1 - 2;
    for (size_t n : {fits, fits + 1}) {
        std::string line = lineFor("set", {std::string(n, 'a')});
        ASSERT_EQ(prefix + line.size(), n == fits ? 8191u : 8192u);
        testing::internal::CaptureStderr();
        int status = runBare(line);
        std::string err = testing::internal::GetCapturedStderr();
        // The 1 comes from set itself, so the longest line did run; one character more is refused
        // with 27.
        EXPECT_EQ(status, n == fits ? 1 : 27);
        if (n == fits)
            EXPECT_EQ(err.find("command line too long"), std::string::npos);
        else
            EXPECT_EQ(err, "command line too long\n");
    }
}

TEST_F(RunCommandLine, ReturnsStatusesWhole)
{
    // 300 does not fit in a byte and 0xC000013A is negative as an int, hence the DWORD casts; base
    // 0 lets strtoul read both notations.
    for (const char *status : {"0", "1", "300", "0xC000013A"}) {
        setEnvVar("ZYL_STANDIN_STATUS", status, 0);
        for (const char *line : {"\"tool\"", "\"script\""})
            EXPECT_EQ((DWORD)runBare(line), (DWORD)strtoul(status, nullptr, 0))
                << line << " " << status;
    }
    // TearDown leaves this variable alone, so a status kept here would reach later tests.
    setEnvVar("ZYL_STANDIN_STATUS", "", 0);
}

TEST_F(RunCommandLine, RunsAQuietProbeAndTellsItsStatus)
{
    setEnvVar("ZYL_STANDIN_STATUS", "5", 0);
    setEnvVar("ZYL_STANDIN_LOG", "", 0); // the record then goes to standard output
    ChildCommand probe;
    clearChildCommand(&probe);
    probe.program = "tool";
    probe.words = " --version";
    // The recorder writes its record to standard output here, so an empty capture shows that the
    // output was discarded.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(runChildDiscardingOutput(&probe), 5);
    probe.program = "no-such-tool-anywhere";
    // Unlike runChild, the probe reports a missing program by its status alone, with no message.
    EXPECT_EQ(runChildDiscardingOutput(&probe), 9009);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    setEnvVar("ZYL_STANDIN_STATUS", "", 0);
}

} // namespace
