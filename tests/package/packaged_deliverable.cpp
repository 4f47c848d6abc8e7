// The resource tests of the package read the programs from the unpacked
// release archive.
#include <stdexcept>
#include <string.h>

#include "deliverables.h"
#include "package_home.h"

std::string deliverableProgram(const Deliverable &deliverable)
{
    static const struct {
        const char *target;
        const char *installedAs;
    } installed[] = {
        {"Zyllauncher", "bin\\Zyl.exe"},
        {"Zyl", "bin\\x64\\Zyl.exe"},
        {"Zylcmd", "bin\\x64\\Zylcmd.exe"},
        {"Zylscript", "bin\\x64\\Zylscript.exe"},
    };
    for (const auto &program : installed)
        if (strcmp(program.target, deliverable.target) == 0)
            return std::string(ZYL_PACKAGE_HOME) + "\\" + program.installedAs;
    throw std::runtime_error(std::string("not in the package: ") + deliverable.target);
}
