#include "script_plan.h"

#include <stdlib.h>
#include <string.h>

static const char frontEndName[] = "\\Zylterm.exe";

LocateResult frontEndFromHome(const char *home, char **path)
{
    // Mixed separators on purpose: both kinds are accepted by the platform.
    size_t size = strlen(home) + 1 + strlen(ZYL_ARCH_DIR) + strlen(frontEndName) + 1;
    *path = (char *)malloc(size);
    if (!*path)
        return LOCATE_NO_MEMORY;
    snprintf(*path, size, "%s\\%s%s", home, ZYL_ARCH_DIR, frontEndName);
    return LOCATE_OK;
}

LocateResult frontEndBesideModule(ModuleNameReader getName, char **path)
{
    char *module = readModulePath(getName);
    if (!module)
        return GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? LOCATE_NO_MEMORY
                                                         : LOCATE_INSTALLATION_PROBLEM;
    char *last = strrchr(module, '\\');
    if (!last) {
        free(module);
        return LOCATE_INSTALLATION_PROBLEM;
    }
    *last = '\0';
    size_t size = strlen(module) + sizeof frontEndName;
    *path = (char *)malloc(size);
    if (!*path) {
        free(module);
        return LOCATE_NO_MEMORY;
    }
    snprintf(*path, size, "%s%s", module, frontEndName);
    free(module);
    return LOCATE_OK;
}
