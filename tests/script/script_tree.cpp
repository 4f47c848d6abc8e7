#include "script_tree.h"

#include <map>
#include <stdexcept>
#include <thread>

namespace zyltest {

Tree makeScriptTree(const std::string &label)
{
    Tree tree = makeTree(label);
    placeProgram(tree, "bin\\x64\\Zylscript.exe", "Zylscript");
    placeProgram(tree, "bin\\x64\\Zyl.dll", "zylstandinzyl");
    placeProgram(tree, "bin\\x64\\Zylgraphapp.dll", "zylstandingraphapp");
    placeProgram(tree, "bin\\x64\\Zylterm.exe", "zylrecorder");
    placeProgram(tree, "bin\\Zylscript.exe", "Zyllauncher");
    placeProgram(tree, "adapter\\winpty.exe", "zylstandinwinpty");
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

static std::wstring upper(std::wstring text)
{
    CharUpperBuffW(&text[0], (DWORD)text.size());
    return text;
}

// As the harness composes it: this process's variables without ZYL*, the log,
// then the test's changes.
static std::vector<wchar_t> environmentBlock(const Tree &tree, const EnvChanges &changes)
{
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> vars;
    wchar_t *block = GetEnvironmentStringsW();
    for (wchar_t *entry = block; *entry; entry += wcslen(entry) + 1) {
        wchar_t *equals = wcschr(entry + 1, L'=');
        if (!equals)
            continue;
        std::wstring name(entry, (size_t)(equals - entry));
        if (upper(name).rfind(L"ZYL", 0) == 0)
            continue;
        vars[upper(name)] = {name, equals + 1};
    }
    FreeEnvironmentStringsW(block);
    vars[L"ZYL_STANDIN_LOG"] = {L"ZYL_STANDIN_LOG", widen(tree.log)};
    for (const auto &change : changes) {
        std::wstring name = widen(change.first);
        if (change.second)
            vars[upper(name)] = {name, widen(*change.second)};
        else
            vars.erase(upper(name));
    }
    std::vector<wchar_t> out;
    for (const auto &var : vars) {
        std::wstring entry = var.second.first + L"=" + var.second.second;
        out.insert(out.end(), entry.begin(), entry.end());
        out.push_back(L'\0');
    }
    out.push_back(L'\0');
    return out;
}

static std::string drain(HANDLE pipe)
{
    std::string text;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &got, NULL) && got > 0)
        text.append(chunk, got);
    return text;
}

static HANDLE openInput(InputKind kind, SECURITY_ATTRIBUTES *inheritable)
{
    if (kind == INPUT_PIPE) {
        // An empty pipe: the write end is closed at once.
        HANDLE read, write;
        CreatePipe(&read, &write, inheritable, 0);
        CloseHandle(write);
        return read;
    }
    return CreateFileW(kind == INPUT_CONSOLE ? L"CONIN$" : L"NUL", GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, inheritable, OPEN_EXISTING, 0, NULL);
}

RunResult runScriptWith(const Tree &tree, InputKind inputKind, const std::vector<std::string> &args,
                        const EnvChanges &env)
{
    std::string commandLine = quoteArgument(scriptProgram(tree));
    for (const std::string &arg : args)
        commandLine += " " + quoteArgument(arg);

    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    CreatePipe(&outRead, &outWrite, &inheritable, 0);
    CreatePipe(&errRead, &errWrite, &inheritable, 0);
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE input = openInput(inputKind, &inheritable);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION child = {};
    std::wstring line = widen(commandLine);
    std::vector<wchar_t> block = environmentBlock(tree, env);
    std::wstring directory = widen(tree.root);
    BOOL started = CreateProcessW(NULL, &line[0], NULL, NULL, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                  block.data(), directory.c_str(), &startup, &child);
    DWORD startError = GetLastError();
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    CloseHandle(input);
    RunResult result;
    std::thread errReader([&] { result.err = drain(errRead); });
    result.out = drain(outRead);
    errReader.join();
    CloseHandle(outRead);
    CloseHandle(errRead);
    if (!started)
        throw std::runtime_error("cannot start " + commandLine + ": error " +
                                 std::to_string(startError));
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &result.status);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    return result;
}

RunResult runScript(const Tree &tree, const std::vector<std::string> &args, const EnvChanges &env)
{
    return runScriptWith(tree, INPUT_PIPE, args, env);
}

std::vector<nlohmann::json> libraryCalls(const Tree &tree)
{
    std::vector<nlohmann::json> out;
    for (const nlohmann::json &record : records(tree))
        if (record.contains("library"))
            out.push_back(record);
    return out;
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
    std::vector<nlohmann::json> out;
    for (const nlohmann::json &record : records(tree))
        if (record.contains("program"))
            out.push_back(record);
    return out;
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
