#include "front_end_module.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "code_page_process.h"

static const char frontEndName[] = "\\Zylterm.exe";

LocateResult frontEndBesideModule(ModuleNameReader getName, char **path)
{
    char *module = readModulePath(getName);
    if (!module)
        return GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? LOCATE_NO_MEMORY
                                                         : LOCATE_INSTALLATION_PROBLEM;
    char *last = (char *)findLastCharacter(processCodePage(), module, '\\');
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
