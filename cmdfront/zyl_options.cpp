#include "zyl_options.h"

#include <stddef.h>
#include <string.h>

int zylStartIndex(int argc, char **argv, int *optionCount)
{
    *optionCount = 0;
    if (argc <= 1)
        return 0;
    if (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "--help") == 0)
        return 1;
    for (int k = 1; k < argc; k++)
        if (strcmp(argv[k], "CMD") == 0) {
            *optionCount = k - 1;
            return k + 1;
        }
    return 0;
}

// A lone carriage return, not an empty value: an empty one would remove the
// variable.
static const char *const noInitFile[] = {"ZYL_PROFILE_USER=\r", NULL};
static const char *const noSiteFile[] = {"ZYL_PROFILE=\r", NULL};
static const char *const noEnviron[] = {"ZYL_ENVIRON=\r", "ZYL_ENVIRON_USER=\r", NULL};
static const char *const vanilla[] = {"ZYL_PROFILE_USER=\r", "ZYL_PROFILE=\r", "ZYL_ENVIRON=\r",
                                      "ZYL_ENVIRON_USER=\r", NULL};
static const char *const none[] = {NULL};

const char *const *optionAssignments(const char *element)
{
    if (strcmp(element, "--no-init-file") == 0)
        return noInitFile;
    if (strcmp(element, "--no-site-file") == 0)
        return noSiteFile;
    if (strcmp(element, "--no-environ") == 0)
        return noEnviron;
    if (strcmp(element, "--vanilla") == 0)
        return vanilla;
    return none;
}
