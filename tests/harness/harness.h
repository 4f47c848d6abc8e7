// Test harness: staged installation trees, running programs under them and
// reading what the stand-ins recorded. Paths and texts are UTF-8.
#ifndef ZYL_TESTS_HARNESS_H
#define ZYL_TESTS_HARNESS_H

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <windows.h>

#include "utf8.h"

namespace zyltest {

// The Windows path of a program this build made, by its target name.
std::string builtProgram(const std::string &target);

struct Tree {
    std::string root; // no trailing backslash
    std::string log;  // where the stand-ins record
};

// The folders of the prefix's temporary folder that hold every test tree,
// the first for trees whose path holds blanks, the second for trees without.
// The suite clears both before it runs and checks they are empty after.
const char suiteFolderWithBlanks[] = "zyl tests";
const char suiteFolderWithoutBlanks[] = "zyltests";

// This process's own folder below one of the two; made on first use and
// removed with all it holds when the process's tests have run, whatever
// their outcome.
std::string processFolder(bool blanks);
// A name for a folder of this process's: `label` after a number that no
// other name of this process starts with, and `separator` (a blank, or a
// character that is not one). Wine makes the 8.3 short form of a long name
// from its first characters and a hash, and two hashes can meet: names
// that differ in their first characters cannot share a short form.
std::string uniqueName(const std::string &label, char separator);
// A fresh folder in this process's folder, whose path holds blanks (so it
// has an 8.3 short form). A tree made while a test runs is the harness's:
// it is removed when the test has ended (after its fixture's TearDown),
// however it ended. One made outside a test (in a suite's set-up) is the
// suite's to remove, or goes with this process's folders.
Tree makeTree(const std::string &label);
// The same for a tree whose root the test chose (made if missing).
Tree treeAt(const std::string &root);
// Copies the program of `target` to `relativePath` below the tree's root.
void placeProgram(const Tree &tree, const std::string &relativePath, const std::string &target);
// Removes the tree at once, for a test that needs it gone before it ends.
void removeTree(const Tree &tree);
// Forgets what the stand-ins recorded so far in the tree's log.
void clearLog(const Tree &tree);

void makeDirectories(const std::string &path);
void writeFile(const std::string &path, const std::string &content);
std::string readFile(const std::string &path);
bool fileExists(const std::string &path);
std::string shortPath(const std::string &path);

// Variables to set (a value) or remove (nullopt) for a child. Names are
// compared without regard to case, as Windows does.
using EnvChanges = std::map<std::string, std::optional<std::string>>;
// `env` with the changes of `more` over it.
EnvChanges merged(EnvChanges env, const EnvChanges &more);

struct RunResult {
    DWORD status = 0;
    std::string out;
    std::string err;
};

// What a child gets as standard input: NUL (a character device), an empty
// pipe, or this process's console.
enum InputKind { INPUT_NUL, INPUT_PIPE, INPUT_CONSOLE };

// Runs a raw command line with standard input as `input` and both output
// streams read separately. The child's environment is this process's without any
// ZYL* variable, plus ZYL_STANDIN_LOG naming the tree's log, plus `env`.
// The current directory is the tree's root unless `cwd` is given.
RunResult runLine(const Tree &tree, const std::string &commandLine, const EnvChanges &env = {},
                  const std::string &cwd = "", InputKind input = INPUT_NUL);
// Starts a raw command line as runLine does, with standard input as `input`
// and both output streams on NUL, and returns at once: the caller waits for
// (or ends) the process and closes the handle.
HANDLE startLine(const Tree &tree, const std::string &commandLine, const EnvChanges &env = {},
                 InputKind input = INPUT_NUL);
// The same with both output streams on `output` (inheritable), which the
// caller keeps and closes.
HANDLE startLineWritingTo(const Tree &tree, const std::string &commandLine, const EnvChanges &env,
                          HANDLE output, InputKind input = INPUT_NUL);
// The command line of `program` and `args`, each quoted for the child's
// runtime (quoteArgument).
std::string commandLine(const std::string &program, const std::vector<std::string> &args);
// The same with the program and arguments quoted for the child's runtime.
RunResult run(const Tree &tree, const std::string &program, const std::vector<std::string> &args,
              const EnvChanges &env = {}, const std::string &cwd = "");

// Runs `escapedLine`, written with \uXXXX escapes (escaped_text.h), through
// the suite's escaped starter, which first sets `escapedVariables`
// ("NAME=value", escaped the same way) through the wide interface; otherwise
// as runLine. The status is the started line's.
RunResult runEscaped(const Tree &tree, const std::string &escapedLine,
                     const std::vector<std::string> &escapedVariables = {},
                     const EnvChanges &env = {}, const std::string &cwd = "");
// UTF-8 text (a path, a quoted program) in the escaped form.
std::string escaped(const std::string &utf8);

// Quoting of our own, for the test side (independent of the library's).
std::string quoteArgument(const std::string &arg);
// The arguments the platform's own splitter (CommandLineToArgvW) finds in
// `arguments` after a program name.
std::vector<std::string> splitByPlatform(const std::string &arguments);
// Every element, the program's first, that the platform's splitter finds in
// a whole command line.
std::vector<std::string> splitLineByPlatform(const std::string &commandLine);

// The records the stand-ins appended to the tree's log, oldest first.
std::vector<nlohmann::json> records(const Tree &tree);
// The argv a record holds.
std::vector<std::string> argvOf(const nlohmann::json &record);
// An argument vector without its element 0, the program.
std::vector<std::string> afterProgram(std::vector<std::string> argv);

// The arguments of the one record the stand-ins left, without element 0; a
// single "<N records>" when there are N others.
std::vector<std::string> onlyRecordArguments(const Tree &tree);

// The values of the ZYL_TRACE lines of `err` (CR LF line ends) that begin
// with "trace: <key> " ("line", "set", ...), in their order.
std::vector<std::string> traced(const std::string &err, const std::string &key);

// `a` followed by `b`: an argument vector from its parts.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string> &b);

// "\n" as the C runtime writes it in text mode.
std::string crlf(const std::string &text);

// The code page of the system's locale, which a program that does not ask
// for UTF-8 runs under (the registry's ACP value need not say it: under
// Wine it is the Unix locale's); 0 when it cannot be read.
unsigned systemCodePage();

} // namespace zyltest

#endif
