#include "script_tree.h"

#include <stdexcept>

namespace zyltest {

void placeScriptPrograms(const Tree &tree)
{
    placeProgram(tree, "bin\\x64\\Zylscript.exe", "Zylscript");
    placeProgram(tree, "bin\\x64\\Zyl.dll", "zylstandinzyl");
    placeProgram(tree, "bin\\x64\\Zylgraphapp.dll", "zylstandingraphapp");
    placeProgram(tree, "bin\\x64\\Zylterm.exe", "zylrecorder");
    placeProgram(tree, "adapter\\winpty.exe", "zylstandinwinpty");
}

Tree makeScriptTree(const std::string &label)
{
    Tree tree = makeTree(label);
    placeScriptPrograms(tree);
    placeProgram(tree, "bin\\Zylscript.exe", "Zyllauncher");
    return tree;
}

std::string scriptProgram(const Tree &tree)
{
    return tree.root + "\\bin\\x64\\Zylscript.exe";
}

std::string frontEndPath(const Tree &tree)
{
    return tree.root + "\\bin\\x64\\Zylterm.exe";
}

std::string pathWithAdapter(const Tree &tree)
{
    wchar_t path[32768];
    DWORD length = GetEnvironmentVariableW(L"PATH", path, 32768);
    return tree.root + "\\adapter;" + (length ? narrow(std::wstring(path, length)) : "");
}

EnvChanges redirectionTerminal(const Tree &tree, bool adapter, const EnvChanges &more)
{
    EnvChanges env = more;
    env["ZYL_STANDIN_REDIRECTION_TTY_0"] = "1";
    env["ZYL_STANDIN_REDIRECTION_TTY_1"] = "1";
    if (adapter)
        env["PATH"] = pathWithAdapter(tree);
    return env;
}

RunResult runScriptWith(const Tree &tree, InputKind input, const std::vector<std::string> &args,
                        const EnvChanges &env)
{
    return runLine(tree, commandLine(scriptProgram(tree), args), env, "", input);
}

RunResult runScript(const Tree &tree, const std::vector<std::string> &args, const EnvChanges &env)
{
    return runScriptWith(tree, INPUT_PIPE, args, env);
}

// The records of the tree's log that hold `key`, in their order.
static std::vector<nlohmann::json> recordsHolding(const Tree &tree, const char *key)
{
    std::vector<nlohmann::json> out;
    for (const nlohmann::json &record : records(tree))
        if (record.contains(key))
            out.push_back(record);
    return out;
}

std::vector<nlohmann::json> libraryCalls(const Tree &tree)
{
    return recordsHolding(tree, "library");
}

std::vector<std::string> callNames(const std::vector<nlohmann::json> &calls)
{
    std::vector<std::string> out;
    for (const nlohmann::json &call : calls)
        out.push_back(call.at("call").get<std::string>());
    return out;
}

std::vector<nlohmann::json> programRecords(const Tree &tree)
{
    return recordsHolding(tree, "program");
}

std::vector<std::string> frontEndVector(const Tree &tree)
{
    for (const nlohmann::json &call : libraryCalls(tree))
        if (call.at("call") == "cmdlineoptions") {
            std::vector<std::string> vector = call.at("args").at(1).get<std::vector<std::string>>();
            if ((int)vector.size() != call.at("args").at(0).get<int>())
                throw std::runtime_error("cmdlineoptions count and vector disagree");
            return vector;
        }
    return {};
}

} // namespace zyltest
