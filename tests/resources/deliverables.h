// The deliverables this build has made, with what their resources must say.
#ifndef ZYL_TESTS_DELIVERABLES_H
#define ZYL_TESTS_DELIVERABLES_H

struct Deliverable {
    const char *target;       // also the internal name
    const char *originalName; // the installed name the version resource gives
    const char *assemblyName;
    bool scriptManifest;      // Common Controls 6.0 and the supported systems
};

#include <ostream>
#include <string>

// The Windows path of the deliverable's program file that the tests read.
std::string deliverableProgram(const Deliverable &deliverable);

inline void PrintTo(const Deliverable &deliverable, std::ostream *out)
{
    *out << deliverable.target;
}

static const Deliverable deliverables[] = {
    {"Zyllauncher", "Zyl.exe", "Zylcmd.exe", false},
    {"Zyl", "Zyl.exe", "Zylcmd.exe", false},
    {"Zylcmd", "Zylcmd.exe", "Zylcmd.exe", false},
    {"Zylscript", "Zylscript.exe", "Zylscript.exe", true},
};

#endif
