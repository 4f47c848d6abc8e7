// A staged installation for the dispatcher's programs, with the recorder
// standing in for everything outside this system.
#ifndef ZYL_TESTS_DISPATCH_TREE_H
#define ZYL_TESTS_DISPATCH_TREE_H

#include <string>

#include "harness.h"

namespace zyltest {

struct Staged {
    Tree tree;
    std::string home;  // as the programs find it: the short form of the root
    std::string tools; // texify.exe, sh.exe, perl.exe, ... ; on the PATH of env()
    std::string zyl;      // bin\x64\Zyl.exe
    std::string zylcmd;   // bin\x64\Zylcmd.exe
    std::string launcher; // bin\Zyl.exe
    EnvChanges env;       // the PATH with the tools folder first
};

Staged stageDispatchTree(const std::string &label);

// The staged tree's site file, etc\Zylcmd_environ, holding `content`.
void writeSiteFile(const Staged &staged, const std::string &content);

// What the programs write on stderr for a site file whose invalid lines are
// `listed` (each "      <line> (<why>)\n").
std::string siteFileReport(const Staged &staged, const std::string &listed);

// The home directory with slashes, as ZYL_HOME carries it.
std::string slashed(std::string path);

// A variable of a record's environment, its name compared without regard to
// case; nullopt when absent.
std::optional<std::string> envOf(const nlohmann::json &record, const std::string &name);

} // namespace zyltest

#endif
