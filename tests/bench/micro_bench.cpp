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

// Path-like text with blanks, backslashes and now and then a double quote,
// the bytes appendQuoted treats apart, cut to `length` characters.
static std::string argumentOf(size_t length)
{
    static const char pattern[] = "C:\\Program Files\\Zyl\\library\\pkg \"v1\" x";
    std::string text;
    while (text.size() < length)
        text += pattern;
    text.resize(length);
    return text;
}

static char line[COMMAND_BUFFER_SIZE];

static void BM_appendQuoted(benchmark::State &state)
{
    std::string arg = argumentOf((size_t)state.range(0));
    if (quotedLength(arg.c_str()) > COMMAND_LINE_MAX) {
        state.SkipWithError("argument does not fit a command line");
        return;
    }
    for (auto _ : state) {
        line[0] = '\0';
        appendQuoted(line, arg.c_str());
        benchmark::DoNotOptimize(line);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)arg.size());
}

static void BM_quotedLength(benchmark::State &state)
{
    std::string arg = argumentOf((size_t)state.range(0));
    for (auto _ : state) {
        size_t n = quotedLength(arg.c_str());
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)arg.size());
}

// The floor for appendQuoted: the same bytes copied and terminated.
static void BM_memcpy(benchmark::State &state)
{
    std::string arg = argumentOf((size_t)state.range(0));
    for (auto _ : state) {
        memcpy(line, arg.data(), arg.size());
        line[arg.size()] = '\0';
        benchmark::DoNotOptimize(line);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)arg.size());
}

BENCHMARK(BM_appendQuoted)->Arg(10)->Arg(1000)->Arg(9000);
BENCHMARK(BM_quotedLength)->Arg(10)->Arg(1000)->Arg(9000);
BENCHMARK(BM_memcpy)->Arg(10)->Arg(1000)->Arg(9000);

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
