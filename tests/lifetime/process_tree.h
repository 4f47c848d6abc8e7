// The processes a test's program left behind, found through a Toolhelp
// snapshot, which lists suspended processes too.
#ifndef ZYL_TESTS_PROCESS_TREE_H
#define ZYL_TESTS_PROCESS_TREE_H

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "harness.h"

namespace zyltest {

struct LeftProcess {
    DWORD pid;
    DWORD parent;
    std::string name;
    ULONGLONG created; // its creation time, which tells it from a later process given its id
};

struct LeftOfRun {
    std::vector<LeftProcess> left;   // the run's own
    std::vector<LeftProcess> strays; // of starts that this process saw fail
};

// The processes of a run that still run or wait suspended: those created
// since `since` (a FILETIME as a number) whose program lies below `folder`,
// or whose chain of parents leads to `root` (which may have ended) or to one
// of those. Under load Wine now and then fails a CreateProcess with
// ERROR_INTERNAL_ERROR and yet runs the process; the harness then starts it
// again. Such a stray has this test process as its parent but is not
// `root`: it and its descendants are told apart, as no front end's doing.
LeftOfRun livingProcessesOf(HANDLE root, const std::string &folder, ULONGLONG since);

// Waits a bounded while for the run's processes to end; returns those still
// there then, and the strays, after ending them all. Ids are soon reused:
// only a process created when the one found was is ended, never another
// test's that has since been given its id.
LeftOfRun processesLeft(HANDLE root, const std::string &folder, ULONGLONG since);

ULONGLONG now();

// Waits, a bounded while, until the tree's log holds a record of `program`.
std::optional<nlohmann::json> waitForRecord(const Tree &tree, const std::string &program);

std::string describe(const std::vector<LeftProcess> &processes);

} // namespace zyltest

#endif
