// Counts the processes a command line creates: this program joins a job
// object of its own, starts its arguments (the program first) as one
// command through the support library, waits for it, and reads the job's
// TotalProcesses, which counts every process that ever belonged to the job.
// Children inherit the job (a child that breaks away from an inner job
// stays in ours, which allows no breakaway), so the whole chain is counted;
// this program itself is taken off.
//   zylbenchcount <program> [arguments...]
// prints "processes <n> status <exit code>" on standard output.
#include <stdio.h>
#include <string.h>

#include "frontend.h"

// The program, named by its path, with the arguments after it.
static int compose(ChildCommand *command, char *text, int argc, char **argv)
{
    CommandWriter writer;
    if (beginCommand(&writer, command, text, COMMAND_BUFFER_SIZE, COMMAND_LINE_MAX, argv[1],
                     strlen(argv[1]), 1) != 0)
        return 0;
    for (int i = 2; i < argc; i++)
        if (appendArgument(&writer, " ", argv[i]) != 0)
            return 0;
    return 1;
}

int main(int argc, char **argv)
{
    static char text[COMMAND_BUFFER_SIZE];
    ChildCommand command;
    if (argc < 2 || !compose(&command, text, argc, argv)) {
        fputs("usage: zylbenchcount <program> [arguments...]\n", stderr);
        return 1;
    }
    HANDLE job = CreateJobObjectA(NULL, NULL);
    if (!job || !AssignProcessToJobObject(job, GetCurrentProcess())) {
        fprintf(stderr, "zylbenchcount: no job object (error %lu)\n", GetLastError());
        return 1;
    }
    // Started as the front ends start a child, in a job of the support
    // library's nested in ours.
    int status = runChild(&command);
    if (status == STATUS_NOT_STARTED)
        return 1;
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
    printf("processes %lu status %d\n", info.TotalProcesses - 1, status);
    return 0;
}
