// Times the environment primitives the reader relies on, as a function of
// how many variables the process already has: _putenv (replacing a
// variable, and adding a new one), getenv, and the kernel's
// SetEnvironmentVariableA and GetEnvironmentVariableA. Not a test; prints
// one line per size.
//   zylbenchenvcost [sizes...]      (default 100 1000 10000)
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <windows.h>

static double now(void)
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return (double)t.QuadPart / (double)frequency.QuadPart;
}

// The runtime may keep the text: never freed.
static char *assignmentText(const char *prefix, int i, const char *value)
{
    std::string text = prefix + std::to_string(i) + "=" + value;
    char *copy = (char *)malloc(text.size() + 1);
    memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

int main(int argc, char **argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; i++)
        sizes.push_back(atoi(argv[i]));
    if (sizes.empty())
        sizes = {100, 1000, 10000};
    int have = 0;
    int fresh = 0;
    printf("%8s %14s %14s %12s %14s %14s (microseconds per call)\n", "variables",
           "_putenv(repl)", "_putenv(new)", "getenv", "SetEnvVarA", "GetEnvVarA");
    for (int size : sizes) {
        // Grow the environment to `size` variables of our own.
        for (; have < size; have++)
            _putenv(assignmentText("ZYL_COST_", have, "C:/Zyl/home/library/some/path"));
        const int calls = 200;
        double t0 = now();
        for (int i = 0; i < calls; i++)
            _putenv(assignmentText("ZYL_COST_", i % 10, "replaced/value"));
        double t1 = now();
        for (int i = 0; i < calls; i++)
            _putenv(assignmentText("ZYL_COST_NEW_", fresh++, "new/value"));
        double t2 = now();
        volatile size_t sink = 0;
        for (int i = 0; i < calls; i++) {
            const char *v = getenv("ZYL_COST_UNSET");
            sink = sink + (v ? 1 : 0);
        }
        double t3 = now();
        for (int i = 0; i < calls; i++)
            SetEnvironmentVariableA("ZYL_COST_0", "kernel/value");
        double t4 = now();
        char buffer[256];
        for (int i = 0; i < calls; i++)
            sink = sink + GetEnvironmentVariableA("ZYL_COST_UNSET", buffer, sizeof buffer);
        double t5 = now();
        // Take the new ones off again, so the next size starts from `size`.
        for (int i = fresh - calls; i < fresh; i++)
            _putenv(assignmentText("ZYL_COST_NEW_", i, ""));
        double us = 1e6 / calls;
        printf("%8d %14.1f %14.1f %12.2f %14.2f %14.2f\n", size, (t1 - t0) * us, (t2 - t1) * us,
               (t3 - t2) * us, (t4 - t3) * us, (t5 - t4) * us);
    }
    return 0;
}
