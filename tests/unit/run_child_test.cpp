// runChild in this process, with the recorder staged as a program and
// behind a batch script on the PATH.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include <windows.h>
#include "variable_setting.h"
#include "child_process.h"
#include "harness.h"
#include "hostile_arguments.h"

using namespace zyltest;

namespace {

// A line "<word><words>" whose program is a bare word, which runs to the
// first blank or quote.
int runBare(const std::string &line)
{
    size_t end = line.find_first_of(" \"", 1);
    if (end == std::string::npos)
        end = line.size() - 1;
    std::string program = line.substr(1, end - 1);
    std::string words = line.substr(end, line.size() - 1 - end);
    ChildCommand command;
    clearChildCommand(&command);
    command.program = program.c_str();
    command.fixedWords = words.c_str();
    return runChild(&command);
}

class RunCommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree = makeTree("run line");
        placeProgram(tree, "tools\\tool.exe", "zylrecorder");
        placeProgram(tree, "tools\\recorder.exe", "zylrecorder");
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
        SetCurrentDirectoryW(savedDirectory);
    }

    static std::string lineFor(const std::string &word, const std::vector<std::string> &args)
    {
        std::string line = "\"" + word;
        for (const std::string &arg : args)
            line += " " + quoteArgument(arg);
        return line + "\"";
    }

    std::vector<std::string> passedArguments() { return onlyRecordArguments(tree); }

    Tree tree;
    std::string savedPath;
    wchar_t savedDirectory[32768];
};

TEST_F(RunCommandLine, StartsABareWordThatNamesAProgramDirectly)
{
    const std::vector<std::string> all = allHostile();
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
    std::string line = lineFor("script", quotedSafe);
    EXPECT_EQ(runBare(line), 0);
    EXPECT_EQ(passedArguments(), quotedSafe);
    EXPECT_FALSE(fileExists(tree.root + "\\work\\file.txt"));

    for (const std::string &arg : processorHostile) {
        clearLog(tree);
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
    placeProgram(tree, "work\\cmd.exe", "zylrecorder");
    std::string saved = getenv("COMSPEC") ? getenv("COMSPEC") : "";
    setEnvVar("COMSPEC", "", 0);
    setEnvVar("ZYL_CHECK", "seen", 0);
    EXPECT_EQ(runBare("\"set ZYL_CHECK\""), 0);
    setEnvVar("ZYL_CHECK", "", 0);
    setEnvVar("COMSPEC", saved.c_str(), 0);
    EXPECT_TRUE(records(tree).empty());
}

TEST_F(RunCommandLine, StartsNothingForAWordThatNamesNothing)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(runBare("\"no-such-tool-anywhere \"a\"\""), 9009);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "unable to run no-such-tool-anywhere\n");
}

TEST_F(RunCommandLine, RefusesAProcessorLineOverItsLimit)
{
    const char *processor = getenv("COMSPEC");
    // "<processor>" /d /v:off /s /c "set "<arg>"": set with an undefined name
    // answers 1: the line ran.
    size_t prefix = strlen(processor) + strlen("\"\" /d /v:off /s /c ");
    size_t fits = 8191 - prefix - 2 - 3 - 1 - 2;
    for (size_t n : {fits, fits + 1}) {
        std::string line = lineFor("set", {std::string(n, 'a')});
        ASSERT_EQ(prefix + line.size(), n == fits ? 8191u : 8192u);
        testing::internal::CaptureStderr();
        int status = runBare(line);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, n == fits ? 1 : 27);
        if (n == fits)
            EXPECT_EQ(err.find("command line too long"), std::string::npos);
        else
            EXPECT_EQ(err, "command line too long\n");
    }
}

// The refusal in the network folder `folder`, named, with the ways out.
std::string refusal(const std::string &folder)
{
    return "command not run: the current folder (" + folder +
           ") is a network path, and the command processor would run the line in the Windows "
           "folder instead (its DisableUNCCheck is not set); run it from a folder on a drive (a "
           "mapped drive letter will do), or set DisableUNCCheck\n";
}

// A share of this test process's own, removed again with its folders.
struct Share {
    std::string unc;        // \\server\share
    std::string serverDir;  // its server's folder under dosdevices\unc
    std::string uncDir;     // dosdevices\unc
    bool madeUncDir = false;
};

std::string windowsPathOf(const std::string &unixPath)
{
    std::string path = "Z:" + unixPath;
    for (char &c : path)
        if (c == '/')
            c = '\\';
    return path;
}

Share makeShare()
{
    const char *prefix = getenv("WINEPREFIX");
    if (!prefix)
        return Share{};
    Share share;
    std::string server = "zylshare" + std::to_string(GetCurrentProcessId());
    share.uncDir = windowsPathOf(prefix) + "\\dosdevices\\unc";
    share.madeUncDir = !fileExists(share.uncDir);
    share.serverDir = share.uncDir + "\\" + server;
    makeDirectories(share.serverDir + "\\share");
    share.unc = "\\\\" + server + "\\share";
    return share;
}

// The share's folder stays in use while a console host that Wine started for
// a child in it is still ending: removed once it is free, a bounded while.
void removeShare(const Share &share)
{
    std::wstring folder = widen(share.serverDir + "\\share");
    for (int tries = 0; tries < 600 && !RemoveDirectoryW(folder.c_str())
                        && GetLastError() == ERROR_SHARING_VIOLATION;
         tries++)
        Sleep(50);
    EXPECT_FALSE(fileExists(share.serverDir + "\\share"));
    RemoveDirectoryW(widen(share.serverDir).c_str());
    if (share.madeUncDir)
        RemoveDirectoryW(widen(share.uncDir).c_str());
}

const wchar_t processorKey[] = L"Software\\Microsoft\\Command Processor";

// Sets the user's DisableUNCCheck, or removes it (nullptr).
void setUncCheck(const DWORD *value)
{
    if (value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, processorKey, L"DisableUNCCheck", REG_DWORD, value,
                        sizeof *value);
    } else {
        HKEY key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, processorKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, L"DisableUNCCheck");
            RegCloseKey(key);
        }
    }
}

// In a network folder the processor's road is refused before anything
// runs, unless the processor's DisableUNCCheck is set; the direct road is
// not affected. The share is one of Wine's own (a folder under the prefix's
// dosdevices\unc\<server>\<share> is \\<server>\<share>), entered by this
// process: Wine starts no process in a network folder (it says so and starts
// it in the Windows folder), so the front end's own start cannot be there.
TEST_F(RunCommandLine, InANetworkFolderOnlyTheDirectRoadRuns)
{
    Share share = makeShare();
    if (share.unc.empty())
        GTEST_SKIP() << "not under Wine: no share of our own to run in";
    ASSERT_TRUE(SetCurrentDirectoryW(widen(share.unc).c_str())) << share.unc;
    setUncCheck(nullptr);
    for (const std::string &line : {lineFor("script", {"a"}), lineFor("set", {"X"})}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(runBare(line), 1) << line;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), refusal(share.unc)) << line;
    }
    EXPECT_TRUE(records(tree).empty()) << "nothing ran";
    EXPECT_EQ(runBare(lineFor("tool", {"a"})), 0);
    EXPECT_EQ(records(tree).size(), 1u);

    // With the check turned off (nonzero), the processor is trusted with the
    // folder; zero is as unset.
    for (DWORD value : {0u, 1u, 2u}) {
        setUncCheck(&value);
        clearLog(tree);
        testing::internal::CaptureStderr();
        int status = runBare(lineFor("script", {"a"}));
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, value ? 0 : 1) << value << ": " << err;
        EXPECT_EQ(records(tree).size(), value ? 1u : 0u) << value;
    }
    setUncCheck(nullptr);
    SetCurrentDirectoryW(savedDirectory);
    removeShare(share);
}

TEST_F(RunCommandLine, ReturnsStatusesWhole)
{
    for (const char *status : {"0", "1", "300", "0xC000013A"}) {
        setEnvVar("ZYL_STANDIN_STATUS", status, 0);
        for (const char *line : {"\"tool\"", "\"script\""})
            EXPECT_EQ((DWORD)runBare(line), (DWORD)strtoul(status, nullptr, 0))
                << line << " " << status;
    }
    setEnvVar("ZYL_STANDIN_STATUS", "", 0);
}

TEST_F(RunCommandLine, RunsAQuietProbeAndTellsItsStatus)
{
    setEnvVar("ZYL_STANDIN_STATUS", "5", 0);
    setEnvVar("ZYL_STANDIN_LOG", "", 0); // the record then goes to standard output
    ChildCommand probe;
    clearChildCommand(&probe);
    probe.program = "tool";
    probe.fixedWords = " --version";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(runChildDiscardingOutput(&probe), 5);
    probe.program = "no-such-tool-anywhere";
    EXPECT_EQ(runChildDiscardingOutput(&probe), 9009);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    setEnvVar("ZYL_STANDIN_STATUS", "", 0);
}

} // namespace
