// Two states that Wine's own process creation can leave behind when a
// parent is ended in the middle of it, told apart from a leftover of ours by
// their signatures.
//
// A thread-less process: Wine makes a process and its first thread in two
// steps, and a parent ended between them leaves a process that never gets a
// thread. No job kill or TerminateProcess ends it; a Toolhelp snapshot does
// not list it; a wait on it returns at once while its exit code stays
// STILL_ACTIVE; it holds what it inherited until the Wine server stops.
//
// A lost start: the Linux side of a start whose process the server has
// already ended, blocked in its first call to the server, holding no Windows
// handle and seen by no Windows call but a read of /proc (Z:\proc).
#ifndef ZYL_TESTS_WINE_STATES_H
#define ZYL_TESTS_WINE_STATES_H

#include <set>
#include <string>
#include <vector>

#include <windows.h>

namespace zyltest {

// Whether `path` (as GetFinalPathNameByHandle gives it, possibly after
// "\\?\") lies below `folder`, compared without regard to case.
bool pathLiesBelow(const std::wstring &path, const std::wstring &folder);

// Whether a run met Wine's states no more often than one per 200 kills, a
// run of fewer kills being allowed one.
bool wineStatesWithinBound(int states, int kills);

// The program a /proc cmdline names (its first element, or its second after
// Wine's loader), UTF-8.
std::string programOfCommandLine(const std::string &cmdline);

struct ThreadlessProcess {
    DWORD pid;
    DWORD parent;
    std::string holds; // the first file it holds below the folder, if any
};

// The ids of every thread-less process there is now. Wine sets no creation
// time for one (it reads as garbage), and ids are soon reused: a parent's
// id names the right one only among those that did not exist before.
std::set<DWORD> threadlessIds();

// The thread-less processes, `before` aside, that hold a file below one of
// `folders` or whose parent is one of `parents`.
std::vector<ThreadlessProcess> threadlessProcesses(const std::vector<std::string> &folders,
                                                   const std::set<DWORD> &parents,
                                                   const std::set<DWORD> &before);

struct UnixProcess {
    unsigned long pid;
    unsigned long parent;
    std::string program; // the Windows path its command line starts with
};

// The Linux processes whose command line names a program below one of
// `folders` (in its long or its short form), read from Z:\proc.
std::vector<UnixProcess> unixProcessesBelow(const std::vector<std::string> &folders);

struct KnownProcess {
    DWORD pid;
    std::string image; // its program's path, in the long form
};

// Each folder in its long and its short form.
std::vector<std::wstring> bothForms(const std::vector<std::string> &folders);

// The processes the Wine server lists (running or suspended) whose program
// lies below one of `folders`.
std::vector<KnownProcess> listedProcessesBelow(const std::vector<std::string> &folders);

// Appends one line to the file that the variable `variable` names, if set.
void appendToCountFile(const wchar_t *variable, const std::string &line);

} // namespace zyltest

#endif
