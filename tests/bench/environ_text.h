// Generated environment files for the benchmarks: the mix of lines a site
// file has (comments, ${...} references with and without defaults, quotes,
// backslashes, blanks around the '='), over a chosen number of distinct
// variable names. Portable.
#ifndef ZYL_TESTS_BENCH_ENVIRON_TEXT_H
#define ZYL_TESTS_BENCH_ENVIRON_TEXT_H

#include <string>

// `lines` lines, every one ending in a line feed; the assignments cycle
// through `names` variables BENCH_0, BENCH_1, ... Every reference is to
// ZYL_HOME or to BENCH_UNSET, which the file never sets.
std::string generatedEnvironText(int lines, int names);
// Writes that text to `path` as it stands (no line-end translation); false
// when the file cannot be written.
bool writeGeneratedEnvironFile(const char *path, int lines, int names);

#endif
