// What a run failed at one fault point is to end in: one table of expected
// outcomes by call, program and route, and the judge of a run against it.
// Platform-free.
#ifndef ZYL_TESTS_FAULT_OUTCOMES_H
#define ZYL_TESTS_FAULT_OUTCOMES_H

#include <string>

struct FaultRun {
    unsigned long status;
    std::string out;
    std::string err;
    std::string output;   // the batch output file's content, or empty
    bool childRan;        // a stand-in left a record
};

// Empty when `failed`, the run failed at the n-th `call` of `program` on
// `route` (`last`: the clean run's last such call), ended as the table says (compared with `clean`, the run without
// a fault; `before` is what the batch output file held before the run);
// else what is wrong.
std::string judgeFailure(const std::string &route, const std::string &program,
                         const std::string &call, int n, bool last, const FaultRun &failed,
                         const FaultRun &clean, const std::string &before);

#endif
