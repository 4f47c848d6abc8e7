#include "front_end_path.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "version.h"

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
