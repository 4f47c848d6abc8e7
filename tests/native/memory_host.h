// An EnvironHost over memory: the file is a string, the environment a table.
// Portable, for the unit tables (native and under Wine) and the fuzzer.
#ifndef ZYL_TESTS_MEMORY_HOST_H
#define ZYL_TESTS_MEMORY_HOST_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "environ_parse.h"

struct MemoryHost {
    std::string input;
    size_t position = 0;
    bool atEnd = false;
    std::map<std::string, std::string> environment;
    std::vector<std::string> assignments; // every text handed to assign, in order
    std::vector<std::string> errorLines;  // what writeLine received
    std::set<std::string> refused;        // names whose assignment fails
    EnvironHost host;

    MemoryHost();
    MemoryHost(const MemoryHost &) = delete; // host.context points here
};

struct MemoryRun {
    int status = 0;
    EnvironReport report;
};

// Reads `input` into `memory`'s environment, as readEnvironFile would.
MemoryRun readFromMemory(MemoryHost &memory, const std::string &input,
                         const char *path = "zylenviron");

#endif
