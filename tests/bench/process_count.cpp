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
static void compose(ChildCommand *command, int argc, char **argv)
{
    clearChildCommand(command);
    command->program = argv[1];
    command->programQuoted = 1;
    setArguments(command, " ", 2, argc, argv);
}

int main(int argc, char **argv)
{
    ChildCommand command;
    if (argc < 2) {
        fputs("usage: zylbenchcount <program> [arguments...]\n", stderr);
        return 1;
    }
    compose(&command, argc, argv);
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
