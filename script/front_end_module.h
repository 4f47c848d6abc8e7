// Where the console front end lives when no home is given: beside the
// running module. Needs the platform, unlike front_end_path.h.
#ifndef ZYL_SCRIPT_FRONT_END_MODULE_H
#define ZYL_SCRIPT_FRONT_END_MODULE_H

#include "exe_ancestor.h"
#include "front_end_path.h"

// Zylterm.exe beside the running module, whose path readModulePath reads
// with `getName`.
LocateResult frontEndBesideModule(ModuleNameReader getName, char **path);

#endif
