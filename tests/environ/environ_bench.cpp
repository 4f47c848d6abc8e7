// Times readEnvironFile on the C runtime over a generated file of 10,000
// lines (tests/bench/environ_text.h: assignments with references, defaults,
// quotes and backslashes, and some comments), and prints the time per line.
// Not a test: run it by hand to compare changes.
//   zyl_environ_bench [repetitions]      (default 20)
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "environ_text.h"
#include "frontend.h"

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
    // A realistic number of distinct variables.
    if (!writeGeneratedEnvironFile(path, 10000, 200))
        return 1;
    _putenv("ZYL_HOME=C:/Zyl/home");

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
