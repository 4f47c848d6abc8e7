#include "harness.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdio.h>

#include <gtest/gtest.h>

#include <shellapi.h>

#include "built_programs.h"
#include "escaped_text.h"
#include "start_retry.h"

namespace zyltest {

static std::string windowsPath(std::string path)
{
    // Built off Windows, the paths are Unix ones; Wine maps / to Z:.
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string builtProgram(const std::string &target)
{
    for (const BuiltProgram &program : builtPrograms)
        if (target == program.target)
            return windowsPath(program.path);
    throw std::runtime_error("no built program " + target);
}

// A path for std::filesystem, built from UTF-16: under mingw its narrow
// constructor takes each byte for a character of its own, so a UTF-8 name
// such as "\xc3\xa9" would name another file.
static std::filesystem::path fsPath(const std::string &utf8)
{
    return std::filesystem::path(widen(utf8));
}

void makeDirectories(const std::string &path)
{
    std::error_code ignored;
    std::filesystem::create_directories(fsPath(path), ignored);
}

// Removes the folder and all it holds; what cannot be removed (held open by
// a process) stays. Not std::filesystem::remove_all: under mingw it fails on
// a path beyond MAX_PATH (the trees of the path-limit routes), and can keep
// going round without end there.
static void removeWideRecursively(const std::wstring &path)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeWideRecursively(child);
            else {
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

static void removeRecursively(const std::string &path)
{
    removeWideRecursively(widen(path));
}

static std::string tempFolder()
{
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    return narrow(std::wstring(temp, length));
}

// This process's folders below the suite's two: named by the process id
// alone, which is a valid 8.3 name (its own short form) and unique among the
// processes that run at once. Whatever a folder of that name holds was left
// by an earlier process of the same id that did not end well.
struct ProcessFolders {
    std::string withBlanks, withoutBlanks;
};

static ProcessFolders &processFolders()
{
    static ProcessFolders folders;
    return folders;
}

std::string processFolder(bool blanks)
{
    std::string &folder = blanks ? processFolders().withBlanks : processFolders().withoutBlanks;
    if (folder.empty()) {
        std::string made = tempFolder() + (blanks ? suiteFolderWithBlanks : suiteFolderWithoutBlanks) +
                           "\\" + std::to_string(GetCurrentProcessId());
        removeRecursively(made);
        makeDirectories(made);
        folder = made;
    }
    return folder;
}

std::string uniqueName(const std::string &label, char separator)
{
    static std::atomic<int> counter{0};
    char number[16];
    snprintf(number, sizeof number, "%03d", counter++);
    return number + std::string(1, separator) + label;
}

// Removes a folder a test made. A child that has just ended can still hold
// its current folder or an inherited file for a moment under Wine: the
// removal is tried again for a bounded while.
static void removeFolder(const std::string &folder)
{
    for (int attempt = 0; attempt < 200 && fileExists(folder); attempt++) {
        if (attempt)
            Sleep(100);
        removeRecursively(folder);
    }
    if (fileExists(folder))
        fprintf(stderr, "harness: cannot remove %s\n", folder.c_str());
}

// Removes this process's folders once its tests have run, however they
// ended; a process that does not get that far leaves them to the suite's
// clean-up.
class RemoveProcessFolders : public ::testing::Environment {
public:
    void TearDown() override
    {
        for (std::string *folder : {&processFolders().withBlanks, &processFolders().withoutBlanks}) {
            if (folder->empty())
                continue;
            removeFolder(*folder);
            folder->clear();
        }
    }
};

static ::testing::Environment *const removeProcessFolders =
    ::testing::AddGlobalTestEnvironment(new RemoveProcessFolders);

// The roots of the trees made while the current test runs.
static std::vector<std::string> &treesOfTheTest()
{
    static std::vector<std::string> roots;
    return roots;
}

static bool aTestRuns()
{
    return ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
}

// Removes the trees a test made once it has ended (its fixture torn down),
// however it ended. Trees made outside a test (by a suite's set-up) stay
// until the suite removes them, or the process's folders go.
class RemoveTestTrees : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        for (const std::string &root : treesOfTheTest())
            removeFolder(root);
        treesOfTheTest().clear();
    }
};

static const bool removeTestTrees =
    (::testing::UnitTest::GetInstance()->listeners().Append(new RemoveTestTrees), true);

Tree treeAt(const std::string &root)
{
    makeDirectories(root);
    if (aTestRuns())
        treesOfTheTest().push_back(root);
    Tree tree;
    tree.root = root;
    tree.log = root + "\\standin.log";
    return tree;
}

Tree makeTree(const std::string &label)
{
    return treeAt(processFolder(true) + "\\" + uniqueName(label, ' '));
}

void placeProgram(const Tree &tree, const std::string &relativePath, const std::string &target)
{
    std::string destination = tree.root + "\\" + relativePath;
    makeDirectories(destination.substr(0, destination.find_last_of('\\')));
    if (!CopyFileW(widen(builtProgram(target)).c_str(), widen(destination).c_str(), FALSE))
        throw std::runtime_error("cannot copy " + target + " to " + destination);
}

void removeTree(const Tree &tree)
{
    removeRecursively(tree.root);
}

void clearLog(const Tree &tree)
{
    DeleteFileW(widen(tree.log).c_str());
}

void writeFile(const std::string &path, const std::string &content)
{
    std::ofstream file(fsPath(path), std::ios::binary | std::ios::trunc);
    file.write(content.data(), (std::streamsize)content.size());
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string &path)
{
    std::ifstream file(fsPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool fileExists(const std::string &path)
{
    std::error_code ignored;
    return std::filesystem::exists(fsPath(path), ignored);
}

std::string shortPath(const std::string &path)
{
    wchar_t buffer[32768];
    DWORD length = GetShortPathNameW(widen(path).c_str(), buffer, 32768);
    return length ? narrow(std::wstring(buffer, length)) : path;
}

static std::wstring upper(std::wstring text)
{
    CharUpperBuffW(&text[0], (DWORD)text.size());
    return text;
}

static std::vector<wchar_t> environmentBlock(const Tree &tree, const EnvChanges &changes)
{
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> vars; // KEY -> (name, value)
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

// Moves what the pipe holds now into `text`, without blocking.
static void readAvailable(HANDLE pipe, std::string &text)
{
    DWORD available = 0;
    while (PeekNamedPipe(pipe, NULL, 0, NULL, &available, NULL) && available > 0) {
        std::string chunk(available, '\0');
        DWORD got = 0;
        if (!ReadFile(pipe, &chunk[0], available, &got, NULL) || got == 0)
            return;
        text.append(chunk, 0, got);
    }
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

// Creates the child with the given standard handles and the environment
// runLine promises. FALSE, with the error in `startError`, when it cannot.
static BOOL createChild(const Tree &tree, const std::string &commandLine, const EnvChanges &env,
                        const std::string &cwd, HANDLE input, HANDLE output, HANDLE error,
                        PROCESS_INFORMATION *child, DWORD *startError)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = error;
    std::wstring line = widen(commandLine);
    std::vector<wchar_t> block = environmentBlock(tree, env);
    std::wstring directory = widen(cwd.empty() ? tree.root : cwd);
    return startRetrying("harness", &line[0], CREATE_UNICODE_ENVIRONMENT, block.data(),
                         directory.c_str(), &startup, child, startError);
}

static std::runtime_error cannotStart(const std::string &commandLine, DWORD startError)
{
    return std::runtime_error("cannot start " + commandLine + ": error " +
                              std::to_string(startError));
}

RunResult runLine(const Tree &tree, const std::string &commandLine, const EnvChanges &env,
                  const std::string &cwd, InputKind inputKind)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    CreatePipe(&outRead, &outWrite, &inheritable, 0);
    CreatePipe(&errRead, &errWrite, &inheritable, 0);
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE input = openInput(inputKind, &inheritable);
    PROCESS_INFORMATION child = {};
    DWORD startError = 0;
    BOOL started =
        createChild(tree, commandLine, env, cwd, input, outWrite, errWrite, &child, &startError);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    CloseHandle(input);
    RunResult result;
    // The pipes are read until the child has ended, not until they close:
    // a service that Wine starts on the child's behalf (the desktop of a
    // message box, say) inherits them and keeps them open.
    if (started) {
        bool ended = false;
        while (!ended) {
            ended = WaitForSingleObject(child.hProcess, 5) == WAIT_OBJECT_0;
            readAvailable(outRead, result.out);
            readAvailable(errRead, result.err);
        }
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    if (!started)
        throw cannotStart(commandLine, startError);
    WaitForSingleObject(child.hProcess, INFINITE);
    GetExitCodeProcess(child.hProcess, &result.status);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    return result;
}

// Starts the line with both output streams on `output` and returns the
// process at once. The handles given are closed, `output` only if asked.
static HANDLE startWith(const Tree &tree, const std::string &commandLine, const EnvChanges &env,
                        InputKind inputKind, HANDLE output, bool closeOutput)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
    HANDLE input = openInput(inputKind, &inheritable);
    PROCESS_INFORMATION child = {};
    DWORD startError = 0;
    BOOL started = createChild(tree, commandLine, env, "", input, output, output, &child, &startError);
    if (closeOutput)
        CloseHandle(output);
    CloseHandle(input);
    if (!started)
        throw cannotStart(commandLine, startError);
    CloseHandle(child.hThread);
    return child.hProcess;
}

RunResult runEscaped(const Tree &tree, const std::string &escapedLine,
                     const std::vector<std::string> &escapedVariables, const EnvChanges &env,
                     const std::string &cwd)
{
    std::string line = quoteArgument(builtProgram("zylescapedstart"));
    for (const std::string &variable : escapedVariables)
        line += " " + quoteArgument(variable);
    return runLine(tree, line + " -- " + quoteArgument(escapedLine), env, cwd);
}

std::string escaped(const std::string &utf8)
{
    return escapeUnits(widen(utf8));
}

HANDLE startLine(const Tree &tree, const std::string &commandLine, const EnvChanges &env,
                 InputKind inputKind)
{
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, NULL, TRUE};
    HANDLE nul = openInput(INPUT_NUL, &inheritable);
    return startWith(tree, commandLine, env, inputKind, nul, true);
}

HANDLE startLineWritingTo(const Tree &tree, const std::string &commandLine, const EnvChanges &env,
                          HANDLE output, InputKind input)
{
    return startWith(tree, commandLine, env, input, output, false);
}

std::string quoteArgument(const std::string &arg)
{
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            backslashes++;
            continue;
        }
        out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, '\\');
    return out + "\"";
}

std::vector<std::string> splitLineByPlatform(const std::string &commandLine)
{
    std::wstring line = widen(commandLine);
    int count = 0;
    wchar_t **argv = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::string> out;
    for (int i = 0; argv && i < count; i++)
        out.push_back(narrow(argv[i]));
    LocalFree(argv);
    return out;
}

std::vector<std::string> splitByPlatform(const std::string &arguments)
{
    return afterProgram(splitLineByPlatform("prog " + arguments));
}

std::string commandLine(const std::string &program, const std::vector<std::string> &args)
{
    std::string line = quoteArgument(program);
    for (const std::string &arg : args)
        line += " " + quoteArgument(arg);
    return line;
}

RunResult run(const Tree &tree, const std::string &program, const std::vector<std::string> &args,
              const EnvChanges &env, const std::string &cwd)
{
    return runLine(tree, commandLine(program, args), env, cwd);
}

std::vector<nlohmann::json> records(const Tree &tree)
{
    std::vector<nlohmann::json> out;
    std::string log = readFile(tree.log);
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        if (end > start)
            out.push_back(nlohmann::json::parse(log.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

std::vector<std::string> argvOf(const nlohmann::json &record)
{
    return record.at("argv").get<std::vector<std::string>>();
}

std::vector<std::string> afterProgram(std::vector<std::string> argv)
{
    if (!argv.empty())
        argv.erase(argv.begin());
    return argv;
}

std::vector<std::string> onlyRecordArguments(const Tree &tree)
{
    std::vector<nlohmann::json> seen = records(tree);
    if (seen.size() != 1)
        return {"<" + std::to_string(seen.size()) + " records>"};
    return afterProgram(argvOf(seen[0]));
}

std::vector<std::string> traced(const std::string &err, const std::string &key)
{
    std::vector<std::string> values;
    const std::string prefix = "trace: " + key + " ";
    size_t at = 0;
    while (at < err.size()) {
        size_t end = err.find("\r\n", at);
        if (end == std::string::npos)
            end = err.size();
        std::string line = err.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0)
            values.push_back(line.substr(prefix.size()));
        at = end + 2;
    }
    return values;
}

std::string crlf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

EnvChanges merged(EnvChanges env, const EnvChanges &more)
{
    for (const auto &change : more)
        env[change.first] = change.second;
    return env;
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

unsigned systemCodePage()
{
    unsigned page = 0;
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       (LPWSTR)&page, sizeof page / sizeof(wchar_t)) == 0)
        return 0;
    return page;
}

} // namespace zyltest
