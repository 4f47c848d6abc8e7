// What the batch runner decides, apart from what it does. Platform-free.
#ifndef ZYL_SUPPORT_BATCH_PLAN_H
#define ZYL_SUPPORT_BATCH_PLAN_H

#include <stddef.h>

#include "child_command.h"

enum BatchAction { BATCH_RUN, BATCH_HELP, BATCH_VERSION, BATCH_NO_INPUT, BATCH_TOO_LONG };

enum { BATCH_OPTIONS_SIZE = 10000 };

struct BatchPlan {
    char options[BATCH_OPTIONS_SIZE]; // each option after one blank
    int timing;                       // ZYL_BATCH=1234 for the child
    int inputIndex;                   // argv index of the input file
    int outputIndex;                  // argv index of the output file; 0: made from the input
};

// Walks the words after BATCH (argv[startIndex] is BATCH itself).
// `batchOptions` is ZYL_BATCH_OPTIONS, null when unset.
BatchAction planBatch(int startIndex, int argc, char **argv, const char *batchOptions,
                      BatchPlan *plan);

// What the made output name appends to the input name: "out" after ".Zyl",
// else ".Zylout".
const char *outputSuffix(const char *input);

// "<home>/bin/x64/Zylterm.exe" -f "<input>" --restore --save<options>, the
// line the program receives (no outer quotes), the input quoted as
// appendQuoted quotes it. `text` holds COMMAND_BUFFER_SIZE bytes for the
// program and the fixed words; the input and the options stay where they
// are. COMPOSE_TOO_LONG when the line would exceed 9999 characters.
ComposeOutcome composeBatch(ChildCommand *command, char *text, const char *home,
                            const char *input, const char *options);

#endif
