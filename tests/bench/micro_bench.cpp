// Micro-benchmarks of the platform-free work, natively (preset
// native-bench): appendQuoted against memcpy of the same bytes, and the
// environment file reader's line work per line over a table environment.
// Not tests: tools/bench.sh runs them and BENCHMARKS.md reads them.
#include <string.h>

#include <string>

#include <benchmark/benchmark.h>

#include "environ_parse.h"
#include "environ_text.h"
#include "memory_host.h"
#include "quoting.h"

// Argument texts of state.range(0) characters. Kind 0: path-like, with
// blanks, backslashes and now and then a double quote (the bytes
// appendQuoted treats apart); kind 1: plain words.
static std::string argumentOf(size_t length, int64_t kind)
{
    const char *pattern = kind == 0 ? "C:\\Program Files\\Zyl\\library\\pkg \"v1\" x"
                                    : "the quick brown fox jumps over the lazy dog ";
    std::string text;
    while (text.size() < length)
        text += pattern;
    text.resize(length);
    return text;
}

// A byte loop measured beside support/quoting.cpp's bulk copies: the same
// output (checked below), backslash runs written out only when one ends.
// Faster on backslash-dense paths, slower on plain words.
static char *appendQuotedCandidate(char *line, const char *arg)
{
    char *out = line + strlen(line);
    size_t pending = 0;
    *out++ = '"';
    for (const char *p = arg; *p; p++) {
        char c = *p;
        if (c == '\\') {
            pending++;
            continue;
        }
        if (pending) {
            if (c == '"')
                pending = 2 * pending + 1;
            memset(out, '\\', pending);
            out += pending;
            pending = 0;
        } else if (c == '"') {
            *out++ = '\\';
        }
        *out++ = c;
    }
    memset(out, '\\', 2 * pending);
    out += 2 * pending;
    *out++ = '"';
    *out = '\0';
    return line;
}

static char line[COMMAND_BUFFER_SIZE];
static char reference[COMMAND_BUFFER_SIZE];

template <char *(*append)(char *, const char *)>
static void BM_append(benchmark::State &state)
{
    std::string arg = argumentOf((size_t)state.range(0), state.range(1));
    if (quotedLength(arg.c_str()) > COMMAND_LINE_MAX) {
        state.SkipWithError("argument does not fit a command line");
        return;
    }
    reference[0] = '\0';
    appendQuoted(reference, arg.c_str());
    line[0] = '\0';
    append(line, arg.c_str());
    if (strcmp(line, reference) != 0) {
        state.SkipWithError("output differs from appendQuoted");
        return;
    }
    for (auto _ : state) {
        line[0] = '\0';
        append(line, arg.c_str());
        benchmark::DoNotOptimize(line);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)arg.size());
}

static void BM_quotedLength(benchmark::State &state)
{
    std::string arg = argumentOf((size_t)state.range(0), state.range(1));
    for (auto _ : state) {
        size_t n = quotedLength(arg.c_str());
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)arg.size());
}

// The floor for appendQuoted: the same bytes copied and terminated.
static void BM_memcpy(benchmark::State &state)
{
    std::string arg = argumentOf((size_t)state.range(0), state.range(1));
    for (auto _ : state) {
        memcpy(line, arg.data(), arg.size());
        line[arg.size()] = '\0';
        benchmark::DoNotOptimize(line);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)arg.size());
}

// appendQuoted under UTF-8, in the form BM_append takes.
static char *appendQuotedUtf8(char *out, const char *arg)
{
    return appendQuoted(out, arg, codePageUtf8);
}

static void argumentSizes(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"chars", "words"});
    for (int64_t kind : {0, 1})
        for (int64_t n : {10, 1000, 9000})
            b->Args({n, kind});
}

BENCHMARK(BM_append<appendQuotedUtf8>)->Name("BM_appendQuoted")->Apply(argumentSizes);
BENCHMARK(BM_append<appendQuotedCandidate>)->Name("BM_appendQuotedCandidate")->Apply(argumentSizes);
BENCHMARK(BM_quotedLength)->Apply(argumentSizes);
BENCHMARK(BM_memcpy)->Apply(argumentSizes);

// readEnvironLines over a generated file of range(0) lines (200 distinct
// names, as a site file reassigns a few variables many times), with the
// table environment of the native tests standing for getenv and _putenv.
static void BM_readEnvironLines(benchmark::State &state)
{
    int lines = (int)state.range(0);
    std::string text = generatedEnvironText(lines, 200);
    MemoryHost memory;
    memory.environment["ZYL_HOME"] = "C:/PROGRA~1/Zyl";
    for (auto _ : state) {
        // The table keeps every assignment it is handed; only the latest
        // read's are of interest.
        memory.assignments.clear();
        MemoryRun run = readFromMemory(memory, text);
        if (run.status != ENVIRON_OK || run.report.invalid) {
            state.SkipWithError("the generated file did not read cleanly");
            return;
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
    state.counters["per_line"] = benchmark::Counter(
        (double)lines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_readEnvironLines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
