/*
 * Finds processes in two odd states by probing from outside, and matches them to test folders by
 * path. Thread-less processes are sought by trying ids that a snapshot does not list, then kept if
 * their parent or a file they hold ties them to the run. Linux processes are read from /proc and
 * matched by the program on their command line. Both searches, and that of listed processes,
 * expand the folders to long and short forms first and compare through one path test. Failed calls
 * mostly yield an empty result or skip a process, so nothing here reports an error.
 */
#include "wine_states.h"

#include <wctype.h>

#include <tlhelp32.h>

#include "utf8.h"

namespace zyltest {

namespace {

// The handle values a thread-less process can hold: what it inherited, the
// few standard handles and an output file, lies at the bottom of its table.
const ULONG_PTR highestHandleTried = 0x400;
// Wine gives processes and threads ids from one table, reusing freed ones:
// a thread-less process's id lies among or just above those in use.
const DWORD idsTriedAbove = 1024;

std::wstring withoutDevicePrefix(const std::wstring &path)
{
    // The UNC test comes first because the shorter prefix matches these paths too and would leave
    // "UNC\server\share". Cutting at 7 keeps one backslash, and the one put in front makes
    // "\\server\share".
    if (path.compare(0, 8, L"\\\\?\\UNC\\") == 0)
        return L"\\" + path.substr(7);
    if (path.compare(0, 4, L"\\\\?\\") == 0)
        return path.substr(4);
    return path;
}

std::wstring longForm(const std::wstring &path)
{
    wchar_t buffer[MAX_PATH * 4];
    DWORD length = GetLongPathNameW(path.c_str(), buffer, MAX_PATH * 4);
    // A length of 0 means the call failed, for example because the path does not exist, and a
    // length of the buffer's size or more that it did not fit; either way the path is returned as
    // it came.
    return length > 0 && length < MAX_PATH * 4 ? std::wstring(buffer, length) : path;
}

std::wstring shortForm(const std::wstring &path)
{
    wchar_t buffer[MAX_PATH * 4];
    DWORD length = GetShortPathNameW(path.c_str(), buffer, MAX_PATH * 4);
    return length > 0 && length < MAX_PATH * 4 ? std::wstring(buffer, length) : path;
}

bool belowAny(const std::wstring &path, const std::vector<std::wstring> &folders)
{
    for (const std::wstring &folder : folders)
        if (pathLiesBelow(path, folder))
            return true;
    return false;
}

// The process's parent, as the system's basic information on it says.
DWORD parentOf(HANDLE process)
{
    struct BasicInformation {
        LONG_PTR exitStatus;
        PVOID environmentBlock;
        ULONG_PTR affinity;
        LONG_PTR priority;
        ULONG_PTR id;
        ULONG_PTR parentId;
    } information = {};
    typedef LONG(WINAPI * QueryProcess)(HANDLE, int, PVOID, ULONG, PULONG);
    // Looked up at run time and kept for later calls. Where the lookup or the query fails, the
    // parent is given as 0.
    static QueryProcess query =
        (QueryProcess)(void *)GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess");
    if (!query || query(process, 0, &information, sizeof information, NULL) != 0)
        return 0;
    return (DWORD)information.parentId;
}

// The first file below `folders` among the process's handles, or "".
std::string fileHeldBelow(HANDLE process, const std::vector<std::wstring> &folders)
{
    // Handle values are multiples of 4, so this makes at most 256 tries. Each value is only a
    // guess, and one that is not open in the process simply fails to duplicate.
    for (ULONG_PTR value = 4; value <= highestHandleTried; value += 4) {
        HANDLE copy = NULL;
        if (!DuplicateHandle(process, (HANDLE)value, GetCurrentProcess(), &copy, 0, FALSE,
                             DUPLICATE_SAME_ACCESS))
            continue;
        std::string found;
        wchar_t path[MAX_PATH * 4];
        // Only disk files are asked for a path; pipes, consoles and other kinds of handle are
        // passed over.
        if (GetFileType(copy) == FILE_TYPE_DISK) {
            DWORD length = GetFinalPathNameByHandleW(copy, path, MAX_PATH * 4, 0);
            if (length > 0 && length < MAX_PATH * 4 && belowAny(std::wstring(path, length), folders))
                found = narrow(withoutDevicePrefix(std::wstring(path, length)));
        }
        CloseHandle(copy);
        if (!found.empty())
            return found;
    }
    return "";
}

// The ids of the processes and threads a snapshot lists.
void listedIds(std::set<DWORD> *processes, DWORD *highest)
{
    *highest = 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPTHREAD, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W process = {};
    process.dwSize = sizeof process;
    for (BOOL more = Process32FirstW(snap, &process); more; more = Process32NextW(snap, &process)) {
        processes->insert(process.th32ProcessID);
        if (process.th32ProcessID > *highest)
            *highest = process.th32ProcessID;
    }
    // Threads count towards the highest id as well, since they share the table with processes: a
    // thread's id can lie above every process's and so widen the range to search.
    THREADENTRY32 thread = {};
    thread.dwSize = sizeof thread;
    for (BOOL more = Thread32First(snap, &thread); more; more = Thread32Next(snap, &thread))
        if (thread.th32ThreadID > *highest)
            *highest = thread.th32ThreadID;
    CloseHandle(snap);
}

// A small file of /proc read whole through Wine's mapping of / as Z:.
std::string readProcFile(const std::wstring &path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    // Reads until nothing more comes rather than asking for a size, as /proc files commonly report
    // 0. The limit is checked before each read, so the text can pass 65536 by less than one
    // buffer.
    while (text.size() < 65536 && ReadFile(file, buffer, sizeof buffer, &got, NULL) && got > 0)
        text.append(buffer, got);
    CloseHandle(file);
    return text;
}

unsigned long parentInStatus(const std::string &status)
{
    // The leading newline ties the match to the start of a line. The 6 skips "\nPPid:" and strtoul
    // skips the tab after it, so "\nPPid:\t17" gives 17; a missing line, or a file that could not
    // be read, gives 0.
    size_t at = status.find("\nPPid:");
    return at == std::string::npos ? 0 : strtoul(status.c_str() + at + 6, NULL, 10);
}

} // namespace

std::vector<std::wstring> bothForms(const std::vector<std::string> &folders)
{
    std::vector<std::wstring> forms;
    for (const std::string &folder : folders) {
        std::wstring wide = widen(folder);
        // Two entries per folder, because the path test compares text alone and would not see that
        // a short and a long name mean the same folder.
        forms.push_back(longForm(wide));
        forms.push_back(shortForm(wide));
    }
    return forms;
}

bool pathLiesBelow(const std::wstring &path, const std::wstring &folder)
{
    // Wine's Linux command line of a program can mix both separators.
    std::wstring bare = withoutDevicePrefix(path);
    std::wstring base = withoutDevicePrefix(folder);
    for (std::wstring *text : {&bare, &base})
        for (wchar_t &c : *text)
            if (c == L'/')
                c = L'\\';
    // Trailing separators go, so that the character at the base's length must be the separator.
    // With the 14 characters of "C:\t\zyl tests", a path needs a backslash at index 14, which
    // rules out "zyl tests2", and at least 16 characters, which rules out the folder itself. An
    // empty folder contains nothing.
    while (!base.empty() && base.back() == L'\\')
        base.pop_back();
    if (base.empty() || bare.size() <= base.size() + 1 || bare[base.size()] != L'\\')
        return false;
    for (size_t i = 0; i < base.size(); i++)
        if (towlower(bare[i]) != towlower(base[i]))
            return false;
    return true;
}

bool wineStatesWithinBound(int states, int kills)
{
    // Rounds up: 200 kills allow 1 state, 201 allow 2. No kills give 0, which the next line raises
    // to 1.
    int allowed = (kills + 199) / 200;
    return states <= (allowed > 0 ? allowed : 1);
}

std::string programOfCommandLine(const std::string &cmdline)
{
    std::string first = cmdline.substr(0, cmdline.find('\0'));
    // Until Wine has set a process up, its command line is still Wine's
    // loader's, the program's path after it.
    size_t name = first.find_last_of('/');
    std::string loader = first.substr(name == std::string::npos ? 0 : name + 1);
    // The leading slash is required so that a Windows path ending in "/wine" is not taken for the
    // loader. A loader with nothing after it is returned as the program itself.
    bool isLoader = !first.empty() && first[0] == '/' &&
                    (loader == "wine" || loader == "wine64" || loader == "wine-preloader" ||
                     loader == "wine64-preloader");
    if (!isLoader || first.size() + 1 >= cmdline.size())
        return first;
    std::string rest = cmdline.substr(first.size() + 1);
    return rest.substr(0, rest.find('\0'));
}

// Calls `found` with an open handle on each thread-less process: one that a
// snapshot does not list, whose wait is signalled and whose exit code is
// still STILL_ACTIVE (no thread ever ran to set one).
template <typename Found> static void eachThreadless(Found found)
{
    std::set<DWORD> listed;
    DWORD highest = 0;
    listedIds(&listed, &highest);
    for (DWORD pid = 4; pid <= highest + idsTriedAbove; pid += 4) {
        if (listed.count(pid) || pid == GetCurrentProcessId())
            continue;
        HANDLE process =
            OpenProcess(PROCESS_QUERY_INFORMATION | SYNCHRONIZE | PROCESS_DUP_HANDLE, FALSE, pid);
        if (!process)
            continue;
        DWORD code = 0;
        // Both tests are needed: a running process also has STILL_ACTIVE but its wait times out,
        // while an ended one is signalled but normally has another exit code. The handle is closed
        // once `found` returns, so the callback must not keep it.
        if (GetExitCodeProcess(process, &code) && code == STILL_ACTIVE &&
            WaitForSingleObject(process, 0) == WAIT_OBJECT_0)
            found(pid, process);
        CloseHandle(process);
    }
}

std::set<DWORD> threadlessIds()
{
    std::set<DWORD> ids;
    eachThreadless([&](DWORD pid, HANDLE) { ids.insert(pid); });
    return ids;
}

std::vector<ThreadlessProcess> threadlessProcesses(const std::vector<std::string> &folders,
                                                   const std::set<DWORD> &parents,
                                                   const std::set<DWORD> &before)
{
    std::vector<std::wstring> forms = bothForms(folders);
    std::vector<ThreadlessProcess> found;
    eachThreadless([&](DWORD pid, HANDLE process) {
        // Ids seen earlier are dropped before the parent test, as their parent id may since have
        // passed to one of `parents`. The caller should keep its handle on a parent open until
        // this returns, so that the id stays that process's own.
        if (before.count(pid))
            return;
        ThreadlessProcess candidate = {pid, parentOf(process), fileHeldBelow(process, forms)};
        if (!candidate.holds.empty() || parents.count(candidate.parent))
            found.push_back(candidate);
    });
    return found;
}

std::vector<UnixProcess> unixProcessesBelow(const std::vector<std::string> &folders)
{
    std::vector<std::wstring> forms = bothForms(folders);
    std::vector<UnixProcess> found;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (search == INVALID_HANDLE_VALUE)
        return found;
    do {
        wchar_t *end = NULL;
        unsigned long pid = wcstoul(entry.cFileName, &end, 10);
        // Keeps only names that are numbers throughout: "self" parses to 0, and a name with other
        // characters after its digits leaves `end` short of the terminator.
        if (!pid || *end)
            continue;
        std::wstring dir = std::wstring(L"Z:\\proc\\") + entry.cFileName;
        std::string program = programOfCommandLine(readProcFile(dir + L"\\cmdline"));
        // An empty command line also covers a process that ended after the folder was listed. The
        // status file is read only for those that match.
        if (program.empty() || !belowAny(widen(program), forms))
            continue;
        found.push_back({pid, parentInStatus(readProcFile(dir + L"\\status")), program});
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return found;
}

std::vector<KnownProcess> listedProcessesBelow(const std::vector<std::string> &folders)
{
    std::vector<std::wstring> forms = bothForms(folders);
    std::vector<KnownProcess> found;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return found;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snap, &entry); more; more = Process32NextW(snap, &entry)) {
        HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (!process)
            continue;
        wchar_t path[MAX_PATH * 4];
        // In and out: the buffer's size going in, the path's length without its terminator coming
        // back, hence reset for each process.
        DWORD size = MAX_PATH * 4;
        if (QueryFullProcessImageNameW(process, 0, path, &size)) {
            std::wstring image = longForm(std::wstring(path, size));
            if (belowAny(image, forms))
                found.push_back({entry.th32ProcessID, narrow(image)});
        }
        CloseHandle(process);
    }
    CloseHandle(snap);
    return found;
}

void appendToCountFile(const wchar_t *variable, const std::string &line)
{
    wchar_t path[32768];
    DWORD length = GetEnvironmentVariableW(variable, path, 32768);
    if (!length || length >= 32768)
        return;
    // Append access puts the write at the file's end, keeping earlier lines, and the file is made
    // if absent. Line and newline go out in one write.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), (DWORD)text.size(), &written, NULL);
    CloseHandle(file);
}

} // namespace zyltest
