// Counts the processes a command line creates: this program joins a job
// object of its own, starts its arguments (the program first) as one
// command line through the support library, waits for it, and reads the job's
// TotalProcesses, which counts every process that ever belonged to the job.
// Children inherit the job (a child that breaks away from an inner job
// stays in ours, which allows no breakaway), so the whole chain is counted;
// this program itself is taken off.
//   zylbenchcount <program> [arguments...]
// prints "processes <n> status <exit code>" on standard output.
#include <stdio.h>
#include <string.h>

#include "frontend.h"

// The arguments, program first, as one command line that the child's
// runtime splits back into the same vector. 0 when it does not fit.
static int composeLine(char *line, int argc, char **argv)
{
    line[0] = '\0';
    size_t used = 0;
    for (int i = 1; i < argc; i++) {
        size_t need = quotedLength(argv[i]) + (i > 1 ? 1 : 0);
        if (used + need > COMMAND_LINE_MAX)
            return 0;
        if (i > 1)
            strcat(line, " ");
        appendQuoted(line, argv[i]);
        used += need;
    }
    return 1;
}

int main(int argc, char **argv)
{
    static char line[COMMAND_BUFFER_SIZE];
    if (argc < 2 || !composeLine(line, argc, argv)) {
        fputs("usage: zylbenchcount <program> [arguments...]\n", stderr);
        return 1;
    }
    HANDLE job = CreateJobObjectA(NULL, NULL);
    if (!job || !AssignProcessToJobObject(job, GetCurrentProcess())) {
        fprintf(stderr, "zylbenchcount: no job object (error %lu)\n", GetLastError());
        return 1;
    }
    DWORD status = 0;
    // The program is named by its path: started as the front ends start
    // one, in a job of the support library's nested in ours.
    if (!startProgram(argv[1], line, NULL, &status)) {
        fprintf(stderr, "zylbenchcount: cannot start %s (error %lu)\n", line, GetLastError());
        return 1;
    }
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info = {};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                   NULL)) {
        fprintf(stderr, "zylbenchcount: no accounting (error %lu)\n", GetLastError());
        return 1;
    }
    // A job that reports no process at all, not even this one, does not count.
    if (info.TotalProcesses == 0) {
        fputs("zylbenchcount: the job counted no process\n", stderr);
        return 1;
    }
    printf("processes %lu status %lu\n", info.TotalProcesses - 1, status);
    return 0;
}
