#include "default_packages.h"

#include <string.h>

static const char legacyPackages[] = "specimens,sundries,paneDrivers,sketching,numerica";

const char *scriptDefaultPackages(int packagesGiven, const char *scriptDefault)
{
    return packagesGiven ? NULL : scriptDefault;
}

// `current` is ZYL_DEFAULT_PACKAGES after the first step, which may have set
// or (with an empty value) removed it.
const char *legacyDefaultPackages(int packagesGiven, const char *legacy, const char *current)
{
    if (packagesGiven || current || !legacy || strcmp(legacy, "yes") != 0)
        return NULL;
    return legacyPackages;
}
