/*
 * Finds the processes a test's front end has left running, ends them, and waits for the records
 * that started programs write to a tree's log. Each look takes a fresh snapshot of the system and
 * sorts the living processes created since the run began into the run's own and strays started
 * directly by the test process. The caller takes the start time before it starts the front end and
 * keeps that handle open until the look is over, since parent ids are matched against its id.
 */
#include "process_tree.h"

#include <map>
#include <set>

#include <tlhelp32.h>

#include "harness.h"

namespace zyltest {

namespace {

struct Entry {
    DWORD parent;
    std::string name;
};

std::map<DWORD, Entry> snapshot()
{
    std::map<DWORD, Entry> processes;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return processes;
    PROCESSENTRY32W entry = {};
    // Process32FirstW fails unless the size is set first.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snap, &entry); more; more = Process32NextW(snap, &entry))
        processes[entry.th32ProcessID] = {entry.th32ParentProcessID, narrow(entry.szExeFile)};
    CloseHandle(snap);
    return processes;
}

// In 100-nanosecond units, the scale of now(), so the two compare directly; 0 on failure, which is
// earlier than any real start time.
ULONGLONG creationTime(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    return ((ULONGLONG)created.dwHighDateTime << 32) | created.dwLowDateTime;
}

// Whether `pid` still runs (or waits suspended) and was created no earlier
// than `since`; its program's path in `image`, its creation time in
// `created`.
bool livesSince(DWORD pid, ULONGLONG since, std::wstring *image, ULONGLONG *created)
{
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return false;
    *created = creationTime(process);
    // A wait of zero only asks: a process handle is signalled once the process has ended, so a
    // timeout means it lives.
    bool lives = WaitForSingleObject(process, 0) == WAIT_TIMEOUT && *created >= since;
    wchar_t path[MAX_PATH * 4];
    DWORD size = MAX_PATH * 4;
    image->clear();
    // In its long form: a front end may have started it by its short path.
    wchar_t longPath[MAX_PATH * 4];
    if (lives && QueryFullProcessImageNameW(process, 0, path, &size)) {
        // The result is 0 on failure and the size needed when the buffer is too small; the path is
        // then kept as it was.
        DWORD length = GetLongPathNameW(path, longPath, MAX_PATH * 4);
        image->assign(length > 0 && length < MAX_PATH * 4 ? longPath : path);
    }
    CloseHandle(process);
    return lives;
}

// The backslash must follow the folder's name, so that ...\run1 does not claim ...\run10\a.exe;
// the size test comes first to keep that index in range.
bool startsWithFolder(const std::wstring &path, const std::wstring &folder)
{
    return path.size() > folder.size() && path[folder.size()] == L'\\' &&
           _wcsnicmp(path.c_str(), folder.c_str(), folder.size()) == 0;
}

} // namespace

ULONGLONG now()
{
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    return ((ULONGLONG)time.dwHighDateTime << 32) | time.dwLowDateTime;
}

LeftOfRun livingProcessesOf(HANDLE root, const std::string &folder, ULONGLONG since)
{
    DWORD rootId = GetProcessId(root);
    std::wstring wideFolder = widen(folder);
    wchar_t longFolder[MAX_PATH * 4];
    DWORD length = GetLongPathNameW(wideFolder.c_str(), longFolder, MAX_PATH * 4);
    if (length > 0 && length < MAX_PATH * 4)
        wideFolder = longFolder;
    std::map<DWORD, Entry> processes = snapshot();
    // The root is never reported itself but seeds the search for its descendants.
    std::set<DWORD> living, ours = {rootId}, strays;
    std::map<DWORD, ULONGLONG> created;
    for (const auto &[pid, entry] : processes) {
        std::wstring image;
        if (pid == rootId || !livesSince(pid, since, &image, &created[pid]))
            continue;
        living.insert(pid);
        if (entry.parent == GetCurrentProcessId())
            strays.insert(pid);
        else if (startsWithFolder(image, wideFolder))
            ours.insert(pid);
    }
    // A descendant of a stray is a stray, though its program lies below the
    // folder too.
    for (bool grew = true; grew;) {
        grew = false;
        for (DWORD pid : living) {
            DWORD parent = processes[pid].parent;
            if (!strays.count(pid) && strays.count(parent)) {
                strays.insert(pid);
                ours.erase(pid);
                grew = true;
            } else if (!strays.count(pid) && !ours.count(pid) && ours.count(parent)) {
                ours.insert(pid);
                grew = true;
            }
        }
    }
    LeftOfRun left;
    for (DWORD pid : living) {
        LeftProcess process = {pid, processes[pid].parent, processes[pid].name, created[pid]};
        if (strays.count(pid))
            left.strays.push_back(process);
        else if (ours.count(pid))
            left.left.push_back(process);
    }
    return left;
}

static void endAll(const std::vector<LeftProcess> &processes)
{
    for (const LeftProcess &process : processes) {
        HANDLE handle =
            OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.pid);
        if (!handle)
            continue;
        // The process found, not one that was given its id since: ending
        // another test's front end in its start would leave its runner
        // waiting for a start that never ends.
        if (creationTime(handle) == process.created)
            TerminateProcess(handle, 1);
        CloseHandle(handle);
    }
}

LeftOfRun processesLeft(HANDLE root, const std::string &folder, ULONGLONG since)
{
    LeftOfRun left = livingProcessesOf(root, folder, since);
    // Gives the run's own processes about three seconds to end by themselves; strays do not
    // prolong the wait. What is returned was alive at the last look, though it is ended here.
    for (int i = 0; i < 300 && !left.left.empty(); i++) {
        Sleep(10);
        left = livingProcessesOf(root, folder, since);
    }
    endAll(left.left);
    endAll(left.strays);
    return left;
}

std::string describe(const std::vector<LeftProcess> &processes)
{
    std::string text;
    for (const LeftProcess &process : processes)
        text += (text.empty() ? "" : ", ") + process.name + " (" + std::to_string(process.pid) +
                ", parent " + std::to_string(process.parent) + ")";
    return text;
}

// Polls for at least 20 seconds and returns the first match in the log, so a caller that runs a
// program again clears the log before.
std::optional<nlohmann::json> waitForRecord(const Tree &tree, const std::string &program)
{
    for (int i = 0; i < 2000; i++) {
        for (const nlohmann::json &record : records(tree))
            if (record.value("program", "") == program)
                return record;
        Sleep(10);
    }
    return std::nullopt;
}

} // namespace zyltest
