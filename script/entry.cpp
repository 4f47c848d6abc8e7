#include "entry.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "environment_value.h"
#include "frontend.h"
#include "front_end_module.h"
#include "default_packages.h"
#include "first_argument.h"
#include "option_loop.h"
#include "usage.h"
#include "verbose_trace.h"
#include "startup.h"
#include "statuses.h"

#define PACKAGES_VARIABLE "ZYL_DEFAULT_PACKAGES"

static const char noStorage[] = "malloc failure\n";

[[noreturn]] static void quitWithMessage(const char *message)
{
    fputs(message, stderr);
    exit(STATUS_SCRIPT_ERROR);
}

// The message for what setVariable answered, null when the run goes on: a
// value too long to reach a child intact was named on stderr and not set.
static const char *packagesProblem(int status)
{
    if (status == VARIABLE_NO_STORAGE)
        return noStorage;
    if (status != 0 && status != ENVIRONMENT_VALUE_TOO_LONG)
        return "unable to set " PACKAGES_VARIABLE "\n";
    return NULL;
}

// An empty list removes the variable.
static void setPackages(const char *list)
{
    const char *problem = packagesProblem(setVariable(PACKAGES_VARIABLE, list, 0));
    if (problem)
        quitWithMessage(problem);
}

static void setPackagesOption(const char *list, int traced)
{
    setPackages(list);
    if (traced)
        fprintf(stderr, "setting '%s=%s'\n", PACKAGES_VARIABLE, list);
}

static char *locateFrontEnd(void)
{
    char *path = NULL;
    const char *home = exactVariable("ZYLHOME");
    LocateResult result = home && *home ? frontEndFromHome(home, &path)
                                        : frontEndBesideModule(ownModuleName, &path);
    if (result == LOCATE_NO_MEMORY)
        quitWithMessage(noStorage);
    if (result == LOCATE_INSTALLATION_PROBLEM)
        quitWithMessage("installation problem\n");
    return path;
}

static void writeVerboseTrace(int count, char **vector)
{
    char *text = (char *)malloc(composeVerboseTrace(NULL, count, vector) + 1);
    if (!text)
        quitWithMessage(noStorage);
    composeVerboseTrace(text, count, vector);
    fputs(text, stderr);
    free(text);
}

int scriptEntry(int argc, char **argv)
{
    if (argc < 2) {
        writeUsage(stdout);
        return STATUS_USAGE_ERROR;
    }
    argv = splitFirstArgument(&argc, argv);
    if (!argv)
        quitWithMessage(noStorage);

    char **vector = (char **)malloc(((size_t)argc + 4) * sizeof *vector);
    if (!vector)
        quitWithMessage(noStorage);
    vector[0] = locateFrontEnd();
    vector[1] = noEchoEntry;
    vector[2] = noRestoreEntry;

    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        writeUsage(stdout);
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "--version") == 0) {
        char line[128];
        composeVersionLine(line, sizeof line);
        fputs(line, stdout);
        return 0;
    }

    // Lives while the interpreter runs.
    static char fileEntry[FILE_ENTRY_SIZE];
    OptionPlan plan;
    planOptions(argc, argv, vector, fileEntry, setPackagesOption, &plan);
    if (plan.outcome != OPTIONS_OK)
        quitWithMessage(optionMessage(plan.outcome));

    const char *packages = scriptDefaultPackages(plan.packagesGiven,
                                                 exactVariable("ZYL_SCRIPT_DEFAULT_PACKAGES"));
    if (packages)
        setPackages(packages);
    packages = legacyDefaultPackages(plan.packagesGiven, exactVariable("ZYL_SCRIPT_LEGACY"),
                                     exactVariable(PACKAGES_VARIABLE));
    if (packages)
        setPackages(packages);

    if (plan.verbose)
        writeVerboseTrace(plan.count, vector);
    return startFrontEnd(plan.count, vector);
}
