#include "entry.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "environment_value.h"
#include "failure_report.h"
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

[[noreturn]] static void quitWith(Failure reason)
{
    exit(reportFailure(reason));
}

// An empty list removes the variable. The run goes on when it was set, and
// when a value too long to reach a child intact was named on stderr and not
// set.
static void setPackages(const char *list)
{
    int status = setVariable(PACKAGES_VARIABLE, list, 0);
    if (status == VARIABLE_NO_STORAGE)
        quitWith(FAILURE_SCRIPT_NO_STORAGE);
    if (status != 0 && status != ENVIRONMENT_VALUE_TOO_LONG)
        quitWith(FAILURE_PACKAGES_NOT_SET);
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
        quitWith(FAILURE_SCRIPT_NO_STORAGE);
    if (result == LOCATE_INSTALLATION_PROBLEM)
        quitWith(FAILURE_SCRIPT_INSTALLATION);
    return path;
}

static void writeVerboseTrace(int count, char **vector)
{
    size_t size = composeVerboseTrace(NULL, 0, count, vector) + 1;
    char *text = (char *)malloc(size);
    if (!text)
        quitWith(FAILURE_SCRIPT_NO_STORAGE);
    composeVerboseTrace(text, size, count, vector);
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
        quitWith(FAILURE_SCRIPT_NO_STORAGE);

    char **vector = (char **)malloc(((size_t)argc + 4) * sizeof *vector);
    if (!vector)
        quitWith(FAILURE_SCRIPT_NO_STORAGE);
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
        quitWith(optionFailure(plan.outcome));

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
