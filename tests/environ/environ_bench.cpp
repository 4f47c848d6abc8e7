// Times readEnvironFile on the C runtime over a generated file of 10,000
// lines (assignments with references, defaults, quotes and backslashes, and
// some comments), and prints the time per line. Not a test: run it by hand
// to compare changes.
//   zyl_environ_bench [repetitions]      (default 20)
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "frontend.h"

static std::string generatedFile()
{
    std::string text;
    for (int i = 0; i < 10000; i++) {
        int name = i % 200; // a realistic number of distinct variables
        switch (i % 10) {
        case 0:
            text += "# section " + std::to_string(i) + "\n";
            break;
        case 1:
            text += "BENCH_" + std::to_string(name) + "=${ZYL_BENCH_HOME}/library/pkg" +
                    std::to_string(i) + "\n";
            break;
        case 2:
            text += "  BENCH_" + std::to_string(name) + " = '${ZYL_BENCH_HOME}/with blanks' \n";
            break;
        case 3:
            text += "BENCH_" + std::to_string(name) + "=${BENCH_UNSET-${ZYL_BENCH_HOME}}\\tail\n";
            break;
        case 4:
            text += "BENCH_" + std::to_string(name) + "=\"say 'hi' ${BENCH_UNSET:-there}\"\n";
            break;
        default:
            text += "BENCH_" + std::to_string(name) + "=C:\\\\Program Files\\\\Zyl\\\\" +
                    std::to_string(i) + "\n";
            break;
        }
    }
    return text;
}

int main(int argc, char **argv)
{
    int repetitions = argc > 1 ? atoi(argv[1]) : 20;
    if (repetitions < 1)
        repetitions = 1;
    char folder[MAX_PATH];
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    if (!GetTempFileNameA(folder, "zeb", 0, path))
        return 1;
    std::string text = generatedFile();
    FILE *out = fopen(path, "wb");
    if (!out)
        return 1;
    fwrite(text.data(), 1, text.size(), out);
    fclose(out);
    _putenv("ZYL_BENCH_HOME=C:/Zyl/home");

    LARGE_INTEGER frequency, start, stop;
    QueryPerformanceFrequency(&frequency);
    readEnvironFile(path); // warm up: the variables exist from here on
    QueryPerformanceCounter(&start);
    for (int r = 0; r < repetitions; r++)
        readEnvironFile(path);
    QueryPerformanceCounter(&stop);
    remove(path);

    double seconds = (double)(stop.QuadPart - start.QuadPart) / (double)frequency.QuadPart;
    double lines = 10000.0 * repetitions;
    printf("environment file reader: %d x 10000 lines, %.3f s, %.0f ns per line\n", repetitions,
           seconds, seconds * 1e9 / lines);
    return 0;
}
