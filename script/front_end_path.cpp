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
    // The platform's path limit ends the growth long before the size could
    // overflow.
    for (DWORD offered = 1;; offered *= 2) {
        char *buffer = (char *)malloc(offered + sizeof frontEndName - 1);
        if (!buffer)
            return LOCATE_NO_MEMORY;
        DWORD length = getName(buffer, offered);
        if (length > 0 && length < offered) {
            char *last = strrchr(buffer, '\\');
            if (!last) {
                free(buffer);
                return LOCATE_INSTALLATION_PROBLEM;
            }
            strcpy(last, frontEndName);
            *path = buffer;
            return LOCATE_OK;
        }
        free(buffer);
        if (length != offered)
            return LOCATE_INSTALLATION_PROBLEM;
    }
}
