// Arguments that the command processor would reinterpret, shared by every
// test that sends them down a route that starts a child.
#ifndef ZYL_TESTS_HOSTILE_ARGUMENTS_H
#define ZYL_TESTS_HOSTILE_ARGUMENTS_H

#include <string>
#include <vector>

namespace zyltest {

// Harmless to the command processor once quoted; they must arrive everywhere.
inline const std::vector<std::string> quotedSafe = {
    "a^b", "&whoami", ">file.txt", "a<b", "|", "()", "trailing\\", "two\\\\", "",
    "tab\there", "\"", "\\\"", "caf\xc3\xa9 \xce\xbb \xe4\xb8\xad \xf0\x9f\x98\x80",
    // Plain text: the processor runs with delayed expansion off.
    "!TMP!", "a!b!c", "a!b!",
};

// Expanded, unquoted or cut by the command processor whatever the quoting.
inline const std::vector<std::string> processorHostile = {
    "%PATH%", "%%", "x\" & echo INJECTED & \"", "a\nb",
};

// Both lists, the safe ones first.
inline std::vector<std::string> allHostile()
{
    std::vector<std::string> all = quotedSafe;
    all.insert(all.end(), processorHostile.begin(), processorHostile.end());
    return all;
}

} // namespace zyltest

#endif
