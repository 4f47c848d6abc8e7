// Staged trees for Zylscript, run by default with an empty pipe as standard
// input (NUL is a character device, which rules a relaunch out).
#ifndef ZYL_TESTS_SCRIPT_TREE_H
#define ZYL_TESTS_SCRIPT_TREE_H

#include <string>
#include <vector>

#include "harness.h"

namespace zyltest {

// bin\x64\Zylscript.exe with the library stand-ins beside it, the recorder as
// bin\x64\Zylterm.exe, the launcher as bin\Zylscript.exe and the adapter
// stand-in as adapter\winpty.exe (found only when the test puts it on PATH).
Tree makeScriptTree(const std::string &label);
// The same programs, without the launcher, in a tree made by the caller.
void placeScriptPrograms(const Tree &tree);
std::string scriptProgram(const Tree &tree);
std::string frontEndPath(const Tree &tree);
// PATH with the adapter's folder in front.
std::string pathWithAdapter(const Tree &tree);
// `more` with the library stand-in reporting a redirection terminal for both
// standard descriptors, the condition of the relaunch; with the adapter on
// PATH when asked.
EnvChanges redirectionTerminal(const Tree &tree, bool adapter, const EnvChanges &more = {});

RunResult runScriptWith(const Tree &tree, InputKind input, const std::vector<std::string> &args,
                        const EnvChanges &env = {});
RunResult runScript(const Tree &tree, const std::vector<std::string> &args,
                    const EnvChanges &env = {});

// The records of the library stand-ins, and their call names.
std::vector<nlohmann::json> libraryCalls(const Tree &tree);
std::vector<std::string> callNames(const std::vector<nlohmann::json> &calls);
// The records of programs (recorder, adapter).
std::vector<nlohmann::json> programRecords(const Tree &tree);
// The vector cmdlineoptions received; empty when it was not called.
std::vector<std::string> frontEndVector(const Tree &tree);

} // namespace zyltest

#endif
