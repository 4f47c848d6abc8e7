// A child inherits its standard handles and nothing else: a worker that the
// batch child leaves behind holds the output file, not the caller's pipe, so
// the pipe closes when the front end ends; a handle of the caller's that is
// inheritable but no standard handle reaches no child on any route.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <optional>
#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"
#include "process_tree.h"

#include <tlhelp32.h>

using namespace zyltest;
using Strings = std::vector<std::string>;

namespace {

// Whether some process still holds the pipe's write end: read without
// waiting, a pipe no one can write to any more is broken.
bool stillHeld(HANDLE readEnd)
{
    DWORD available = 0;
    if (PeekNamedPipe(readEnd, NULL, 0, NULL, &available, NULL))
        return true;
    return GetLastError() != ERROR_BROKEN_PIPE;
}

// Waits, a bounded while, for the console hosts Wine started from the front
// end to end with the last process of their console.
void waitForConsoleHostsOf(DWORD frontEnd)
{
    std::vector<HANDLE> hosts;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ParentProcessID == frontEnd && _wcsicmp(entry.szExeFile, L"conhost.exe") == 0)
            if (HANDLE host = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID))
                hosts.push_back(host);
    CloseHandle(snapshot);
    for (HANDLE host : hosts) {
        EXPECT_EQ(WaitForSingleObject(host, 60000), WAIT_OBJECT_0) << "a console host stays";
        CloseHandle(host);
    }
}

struct PipeRun {
    DWORD status = 0;
    bool held = false;
};

// Runs the line with its output streams on a pipe and a worker left behind
// by the child (the recorder as perl.exe, sleeping long, detached from the
// console: Wine gives a console-less front end's console child a console
// host that holds the front end's standard output for as long as that
// console has a process; Windows' console host holds none of it); once the front
// end has ended, whether the pipe is still held. The worker is then ended.
PipeRun runWithWorker(const Staged &s, const std::string &line)
{
    clearLog(s.tree);
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
    HANDLE readEnd = NULL, writeEnd = NULL;
    EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inheritable, 0));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    EnvChanges env = s.env;
    env["ZYL_STANDIN_SPAWN"] = quoteArgument(s.tools + "\\perl.exe");
    env["ZYL_STANDIN_SPAWN_INHERIT"] = "1";
    env["ZYL_STANDIN_SPAWN_SLEEP_MS"] = "120000";
    env["ZYL_STANDIN_HELD_HANDLE"] = std::to_string((uintptr_t)writeEnd);
    HANDLE frontEnd = startLineWritingTo(s.tree, line, env, writeEnd);
    CloseHandle(writeEnd);
    WaitForSingleObject(frontEnd, INFINITE);
    waitForConsoleHostsOf(GetProcessId(frontEnd));
    PipeRun result;
    GetExitCodeProcess(frontEnd, &result.status);
    CloseHandle(frontEnd);
    // The worker was made before the child ended; its record may come later.
    std::optional<nlohmann::json> worker = waitForRecord(s.tree, "perl.exe");
    EXPECT_TRUE(worker) << "no worker was left behind";
    result.held = stillHeld(readEnd);
    // Every worker made, a start that Wine failed and yet ran included.
    for (const nlohmann::json &record : records(s.tree)) {
        if (record.value("program", "") != "perl.exe")
            continue;
        HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE,
                                     record.at("pid").get<DWORD>());
        EXPECT_NE(process, nullptr) << "the worker should still run";
        if (process) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, INFINITE);
            CloseHandle(process);
        }
    }
    CloseHandle(readEnd);
    return result;
}

TEST(InheritedHandles, ABatchWorkerLeftBehindDoesNotHoldTheCallersPipe)
{
    Staged s = stageDispatchTree("worker left behind");
    writeFile(s.tree.root + "\\s.Zyl", "1\n");
    for (const Strings &args : {Strings{"BATCH", "s.Zyl"}, Strings{"BATCH", "--vanilla", "s.Zyl", "o.log"}}) {
        PipeRun run = runWithWorker(s, commandLine(s.zylcmd, args));
        EXPECT_EQ(run.status, 0u) << args.back();
        EXPECT_FALSE(run.held) << args.back() << ": the caller's pipe outlives the front end";
    }
    PipeRun run = runWithWorker(s, commandLine(s.zyl, {"CMD", "BATCH", "s.Zyl"}));
    EXPECT_EQ(run.status, 0u);
    EXPECT_FALSE(run.held);

    // Where the pipe is the child's own output, its worker holds it too: the
    // check sees a holder when there is one.
    run = runWithWorker(s, commandLine(s.zylcmd, {"zyltool"}));
    EXPECT_EQ(run.status, 0u);
    EXPECT_TRUE(run.held);
}

TEST(InheritedHandles, AnInheritableHandleOfTheCallersReachesNoChild)
{
    Staged s = stageDispatchTree("other handle");
    writeFile(s.tree.root + "\\s.Zyl", "1\n");
    writeFile(s.tools + "\\zylbat.bat", "@\"%~dp0zyltool.exe\" %*\r\n");
    const std::string secret = s.tree.root + "\\secret.txt";
    writeFile(secret, "x");
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
    HANDLE held = CreateFileW(widen(secret).c_str(), GENERIC_READ, FILE_SHARE_READ, &inheritable,
                              OPEN_EXISTING, 0, NULL);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EnvChanges env = s.env;
    env["ZYL_STANDIN_HELD_HANDLE"] = std::to_string((uintptr_t)held);

    // Started by us, the recorder holds it: the probe sees an inherited handle.
    RunResult direct = run(s.tree, s.tools + "\\zyltool.exe", {}, env);
    EXPECT_EQ(direct.status, 0u);
    std::vector<nlohmann::json> seen = records(s.tree);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen[0].at("heldHandle").is_string()) << seen[0].dump();
    std::string path = seen[0].at("heldHandle").get<std::string>();
    EXPECT_EQ(path.substr(path.size() - strlen("secret.txt")), "secret.txt");

    const std::pair<std::string, Strings> routes[] = {
        {s.zylcmd, {"BATCH", "s.Zyl"}},
        {s.zyl, {"--vanilla"}},
        {s.zyl, {"CMD", "build", "pkg"}},
        {s.zylcmd, {"zyltool", "a"}},
        {s.zylcmd, {"zylbat", "a"}},
        {s.launcher, {"--vanilla"}},
    };
    for (const auto &route : routes) {
        clearLog(s.tree);
        RunResult r = run(s.tree, route.first, route.second, env);
        EXPECT_EQ(r.status, 0u) << route.second[0] << ": " << r.err;
        seen = records(s.tree);
        ASSERT_EQ(seen.size(), 1u) << route.second[0];
        EXPECT_TRUE(seen[0].at("heldHandle").is_null())
            << route.second[0] << ": " << seen[0].at("heldHandle").dump();
    }
    CloseHandle(held);
}

} // namespace
