#include "batch_plan.h"

#include <stdio.h>
#include <string.h>

#include "command_table.h"
#include "line_budgets.h"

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
        if (strlen(batchOptions) + 1 > BATCH_BUDGET_BYTES)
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
        if (strlen(plan->options) + strlen(word) > BATCH_OPTIONS_BUDGET_BYTES)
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

ComposeOutcome composeBatch(ChildCommand *command, char *text, const char *home,
                            const char *input, const char *options)
{
    static const char tail[] = " --restore --save";
    ComposeOutcome outcome = composeFrontEndProgram(command, text, COMMAND_BUFFER_SIZE, home);
    if (outcome != COMPOSED)
        return outcome;
    command->fixedWords = " -f";
    // The input goes over quoted like any argument: a name ending in a
    // backslash or holding a double quote must reach the child as one word.
    command->leadingArgument = input;
    // The tail and the options after it, behind the program in the buffer.
    char *closing = text + strlen(text) + 1;
    size_t room = COMMAND_BUFFER_SIZE - (size_t)(closing - text);
    if (strlen(tail) + strlen(options) >= room)
        return COMPOSE_TOO_LONG;
    strcpy(closing, tail);
    strcat(closing, options);
    command->closingWords = closing;
    // The line as the program receives it, with no outer quotes.
    return withinBudget(command, BATCH_BUDGET_BYTES, 0) ? COMPOSED : COMPOSE_TOO_LONG;
}
