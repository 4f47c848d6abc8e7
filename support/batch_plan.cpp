#include "batch_plan.h"

#include <stdio.h>
#include <string.h>

#include "dispatch_plan.h"
#include "quoting.h"

enum { OPTIONS_LIMIT = 9900, LINE_LIMIT = 9999 };

static void appendOption(char *options, const char *word)
{
    strcat(options, " ");
    strcat(options, word);
}

BatchAction planBatch(int startIndex, int argc, char **argv, const char *batchOptions,
                      BatchPlan *plan)
{
    plan->options[0] = '\0';
    plan->timing = 1;
    plan->inputIndex = 0;
    plan->outputIndex = 0;
    // Taken whole: the child's runtime splits it.
    if (batchOptions && batchOptions[0] != '\0') {
        if (strlen(batchOptions) + 1 > LINE_LIMIT)
            return BATCH_TOO_LONG;
        appendOption(plan->options, batchOptions);
    }
    int i = startIndex + 1;
    if (i >= argc)
        return BATCH_NO_INPUT;
    for (; i < argc; i++) {
        const char *word = argv[i];
        if (strcmp(word, "-h") == 0 || strcmp(word, "--help") == 0)
            return BATCH_HELP;
        if (strcmp(word, "-v") == 0 || strcmp(word, "--version") == 0)
            return BATCH_VERSION;
        if (strcmp(word, "--no-timing") == 0) {
            plan->timing = 0;
            continue;
        }
        if (strcmp(word, "--") == 0) {
            i++;
            break;
        }
        if (word[0] != '-')
            break;
        if (strlen(plan->options) + strlen(word) > OPTIONS_LIMIT)
            return BATCH_TOO_LONG;
        appendOption(plan->options, word);
    }
    if (i >= argc)
        return BATCH_NO_INPUT;
    plan->inputIndex = i;
    // Any word after the output file is ignored.
    if (i + 1 < argc)
        plan->outputIndex = i + 1;
    return BATCH_RUN;
}

const char *outputSuffix(const char *input)
{
    size_t length = strlen(input);
    return length >= 4 && strcmp(input + length - 4, ".Zyl") == 0 ? "out" : ".Zylout";
}

int composeBatch(ChildCommand *command, char *text, const char *home, const char *input,
                 const char *options)
{
    static const char option[] = " -f";
    static const char tail[] = " --restore --save";
    // The writer counts an opening outer quote, which this line, handed to
    // the program directly, does not have.
    CommandWriter writer;
    // The input goes over quoted like any argument: a name ending in a
    // backslash or holding a double quote must reach the child as one word.
    if (beginFrontEndCommand(&writer, command, text, COMMAND_BUFFER_SIZE, LINE_LIMIT + 1, home)
            != WRITTEN
        || appendWords(&writer, option, strlen(option)) != WRITTEN
        || appendArgument(&writer, " ", input) != WRITTEN
        || appendWords(&writer, tail, strlen(tail)) != WRITTEN
        || appendWords(&writer, options, strlen(options)) != WRITTEN)
        return STATUS_LINE_TOO_LONG;
    return 0;
}
