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

static const char packagesVariable[] = "ZYL_DEFAULT_PACKAGES";

[[noreturn]] static void quitWithMessage(const char *message)
{
    fputs(message, stderr);
    exit(1);
}

// "NAME=value" for the runtime's environment; the runtime keeps the text as
// the variable's storage, so it is never freed. An empty value removes the
// variable. A value too long to reach a child intact is named on stderr and
// not set; the run goes on.
static void setVariable(const char *name, const char *value)
{
    size_t size = strlen(name) + strlen(value) + 2;
    char *text = (char *)malloc(size);
    if (!text)
        quitWithMessage("malloc failure\n");
    snprintf(text, size, "%s=%s", name, value);
    int status = putAssignment(text);
    if (status == ENVIRONMENT_VALUE_TOO_LONG) {
        free(text);
        return;
    }
    if (status != 0) {
        fprintf(stderr, "unable to set %s\n", name);
        exit(1);
    }
}

static void setPackagesOption(const char *list, int traced)
{
    setVariable(packagesVariable, list);
    if (traced)
        fprintf(stderr, "setting '%s=%s'\n", packagesVariable, list);
}

static char *locateFrontEnd(void)
{
    char *path = NULL;
    const char *home = exactVariable("ZYLHOME");
    LocateResult result = home && *home ? frontEndFromHome(home, &path)
                                        : frontEndBesideModule(ownModuleName, &path);
    if (result == LOCATE_NO_MEMORY)
        quitWithMessage("malloc failure\n");
    if (result == LOCATE_INSTALLATION_PROBLEM)
        quitWithMessage("installation problem\n");
    return path;
}

static void writeTrace(int count, char **vector)
{
    char *text = (char *)malloc(traceLength(count, vector) + 1);
    if (!text)
        quitWithMessage("malloc failure\n");
    composeTrace(text, count, vector);
    fputs(text, stderr);
    free(text);
}

int scriptEntry(int argc, char **argv)
{
    if (argc < 2) {
        writeUsage(stdout);
        return 1;
    }
    argv = splitFirstArgument(&argc, argv);
    if (!argv)
        quitWithMessage("malloc failure\n");

    char **vector = (char **)malloc(((size_t)argc + 4) * sizeof *vector);
    if (!vector)
        quitWithMessage("malloc failure\n");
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
        setVariable(packagesVariable, packages);
    packages = legacyDefaultPackages(plan.packagesGiven, exactVariable("ZYL_SCRIPT_LEGACY"),
                                     exactVariable(packagesVariable));
    if (packages)
        setVariable(packagesVariable, packages);

    if (plan.verbose)
        writeTrace(plan.count, vector);
    return startFrontEnd(plan.count, vector);
}
