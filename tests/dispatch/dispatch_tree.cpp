#include "dispatch_tree.h"

#include <algorithm>
#include <stdlib.h>
#include <string.h>

namespace zyltest {

Staged stageDispatchTree(const std::string &label)
{
    Staged staged;
    staged.tree = makeTree(label);
    const Tree &tree = staged.tree;
    placeProgram(tree, "bin\\x64\\Zyl.exe", "Zyl");
    placeProgram(tree, "bin\\x64\\Zylcmd.exe", "Zylcmd");
    placeProgram(tree, "bin\\x64\\Zylterm.exe", "zylrecorder");
    placeProgram(tree, "bin\\x64\\open.exe", "zylrecorder");
    placeProgram(tree, "bin\\Zyl.exe", "Zyllauncher");
    for (const char *name : {"texify", "sh", "perl", "ZYLHOME", "install", "zyltool"})
        placeProgram(tree, std::string("tools\\") + name + ".exe", "zylrecorder");
    staged.home = shortPath(tree.root);
    staged.tools = tree.root + "\\tools";
    staged.zyl = tree.root + "\\bin\\x64\\Zyl.exe";
    staged.zylcmd = tree.root + "\\bin\\x64\\Zylcmd.exe";
    staged.launcher = tree.root + "\\bin\\Zyl.exe";
    const char *path = getenv("PATH");
    staged.env["PATH"] = staged.tools + ";" + (path ? path : "");
    return staged;
}

void writeSiteFile(const Staged &staged, const std::string &content)
{
    makeDirectories(staged.tree.root + "\\etc");
    writeFile(staged.tree.root + "\\etc\\Zylcmd_environ", content);
}

std::string siteFileReport(const Staged &staged, const std::string &listed)
{
    return crlf("\n   File " + staged.home + "/etc/Zylcmd_environ contains invalid line(s)\n" +
                listed + "   They were ignored\n\n");
}

std::string slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::optional<std::string> envOf(const nlohmann::json &record, const std::string &name)
{
    for (const auto &entry : record.at("environment").items())
        if (_stricmp(entry.key().c_str(), name.c_str()) == 0)
            return entry.value().get<std::string>();
    return std::nullopt;
}

} // namespace zyltest
