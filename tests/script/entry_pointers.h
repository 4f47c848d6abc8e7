// An argument vector over strings the test owns, null-terminated.
#ifndef ZYL_TESTS_ENTRY_POINTERS_H
#define ZYL_TESTS_ENTRY_POINTERS_H

#include <string>
#include <vector>

inline std::vector<char *> pointers(std::vector<std::string> &entries)
{
    std::vector<char *> out;
    for (std::string &entry : entries)
        out.push_back(&entry[0]);
    out.push_back(nullptr);
    return out;
}

#endif
