#include "option_loop.h"

#include <stdio.h>
#include <string.h>

char noEchoEntry[] = "--no-echo";
char noRestoreEntry[] = "--no-restore";

static char expressionOption[] = "-e";
static char argsEntry[] = "--args";
static const char packagesPrefix[] = "--default-packages=";

void planOptions(int argc, char **argv, char **vector, char *fileEntry,
                 PackagesOption onPackages, OptionPlan *plan)
{
    plan->outcome = OPTIONS_OK;
    plan->verbose = 0;
    plan->packagesGiven = 0;
    int n = 3;
    int expressionSeen = 0;
    int stopped = 0;
    int i = 1;
    while (i < argc) {
        const char *arg = argv[i];
        if (strcmp(arg, "-e") == 0) {
            if (i + 1 >= argc) {
                plan->outcome = OPTIONS_EXPRESSION_MISSING;
                plan->count = n;
                return;
            }
            vector[n++] = expressionOption;
            vector[n++] = argv[i + 1];
            expressionSeen = 1;
            i += 2;
            continue;
        }
        // After an expression, only further "-e" pairs are options.
        if (expressionSeen) {
            stopped = 1;
            break;
        }
        if (arg[0] == '-' && arg[1] == '-') {
            if (strcmp(arg, "--verbose") == 0) {
                plan->verbose = 1;
            } else if (strncmp(arg, packagesPrefix, sizeof packagesPrefix - 1) == 0) {
                onPackages(arg + sizeof packagesPrefix - 1, plan->verbose);
                plan->packagesGiven = 1;
            } else {
                vector[n++] = argv[i];
            }
            i++;
            continue;
        }
        if (strlen(arg) > FILE_NAME_MAX) {
            plan->outcome = OPTIONS_NAME_TOO_LONG;
            plan->count = n;
            return;
        }
        snprintf(fileEntry, FILE_ENTRY_SIZE, "--file=%s", arg);
        vector[n++] = fileEntry;
        i++;
        stopped = 1;
        break;
    }
    if (!stopped && !expressionSeen) {
        plan->outcome = OPTIONS_FILE_MISSING;
        plan->count = n;
        return;
    }
    if (i < argc) {
        vector[n++] = argsEntry;
        while (i < argc)
            vector[n++] = argv[i++];
    }
    vector[n] = NULL;
    plan->count = n;
}

Failure optionFailure(OptionOutcome outcome)
{
    switch (outcome) {
    case OPTIONS_EXPRESSION_MISSING: return FAILURE_EXPRESSION_MISSING;
    case OPTIONS_NAME_TOO_LONG: return FAILURE_FILE_NAME_TOO_LONG;
    case OPTIONS_FILE_MISSING:
    case OPTIONS_OK: break;
    }
    return FAILURE_FILE_NAME_MISSING;
}
