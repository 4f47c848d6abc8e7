// How long a child's command line may be. The budgets count the bytes of
// the narrow line as a composer measures it (withinBudget, child_command.h),
// before anything is started; the road limits count the UTF-16 units the
// platform and the command processor take, checked on the line a road
// renders (child_road.h). Platform-free.
#ifndef ZYL_SUPPORT_LINE_BUDGETS_H
#define ZYL_SUPPORT_LINE_BUDGETS_H

enum {
    // The dispatcher's line in the outer-quote form, before its closing quote.
    DISPATCH_BUDGET_BYTES = 9900,
    // The batch runner's line as the program receives it, with no outer
    // quotes; its options, each after a blank, stay within the dispatcher's.
    BATCH_BUDGET_BYTES = 9999,
    BATCH_OPTIONS_BUDGET_BYTES = DISPATCH_BUDGET_BYTES,
    // The launcher's line in the outer-quote form, both quotes counted.
    LAUNCH_BUDGET_BYTES = 10000,
    // A composer's text: the program's name and the fixed words of the
    // longest line a budget lets through, and the NUL.
    COMMAND_BUFFER_SIZE = LAUNCH_BUDGET_BYTES + 1
};

enum {
    // The platform's limit on a process's command line, its terminator
    // included, and the command processor's on the line it runs.
    PROCESS_LINE_UNITS = 32767,
    PROCESSOR_LINE_UNITS = 8191
};

#endif
