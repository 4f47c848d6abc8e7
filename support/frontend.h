// The support library of the console front ends, one header for the entry
// points: each part's own header, and the environment assignment and fatal
// error. A part's source includes its own header first.
#ifndef ZYL_SUPPORT_FRONTEND_H
#define ZYL_SUPPORT_FRONTEND_H

#include <windows.h>

#include "version.h"

// Text: argument quoting, the exact reading of the command line and of
// variables, conversions between wide and narrow text.
#include "exact_text.h"
#include "narrow_text.h"
#include "quoting.h"

// The installation's home and the user directory.
#include "exe_ancestor.h"
#include "user_dir.h"

// The environment file's rules and its reader.
#include "environ_parse.h"
#include "environ_reader.h"

// Environment assignment and fatal error. Both hand "NAME=value" to the
// runtime only when the value can reach a child intact; otherwise they name
// the variable in a line on stderr, set nothing and return
// ENVIRONMENT_VALUE_TOO_LONG. Else the runtime's result, 0 on success.
int putAssignment(const char *assignment);
int setEnvVar(const char *name, const char *value, int toSlashes);
[[noreturn]] void fatalError(const char *message);

// The interrupt shield, the command dispatcher and its batch runner, and the
// one place where children are started.
#include "interrupt_shield.h"
#include "dispatch.h"
#include "batch.h"
#include "child_process.h"

#endif
