// A second, deliberately plain reading of the environment file rules, over
// std::string, for the fuzzer to compare the reader with. Slow and simple.
#ifndef ZYL_TESTS_ENVIRON_MODEL_H
#define ZYL_TESTS_ENVIRON_MODEL_H

#include <map>
#include <string>
#include <vector>

struct ModelResult {
    std::vector<std::string> assignments; // "NAME=value", in order
    std::string report;                   // empty when no line was invalid
};

// `file` holds no NUL byte. `environment` is changed as the assignments
// would change it.
ModelResult modelEnvironFile(const std::string &file, const std::string &path,
                             std::map<std::string, std::string> &environment);

#endif
