// The names of this process's environment block, in its order, each
// followed by a line feed: what the probe prints for "*" and what the tests
// compare it with.
#ifndef ZYL_TESTS_ENVIRON_BLOCK_NAMES_H
#define ZYL_TESTS_ENVIRON_BLOCK_NAMES_H

#include <string.h>

#include <string>

#include <windows.h>

inline std::string blockNames()
{
    std::string names;
    char *block = GetEnvironmentStringsA();
    for (char *entry = block; *entry; entry += strlen(entry) + 1) {
        const char *equals = strchr(entry + 1, '=');
        names.append(entry, equals ? (size_t)(equals - entry) : strlen(entry));
        names += '\n';
    }
    FreeEnvironmentStringsA(block);
    return names;
}

#endif
