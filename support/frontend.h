// The support library as the programs' entry points see it: their mains and
// entry files include this one header. A part of the library includes its own
// header first, then only the headers of what it uses, never this one.
#ifndef ZYL_SUPPORT_FRONTEND_H
#define ZYL_SUPPORT_FRONTEND_H

#include <windows.h>

#include "version.h"

// Text: the process code page's characters, argument quoting, the exact
// reading of the command line and of variables, conversions between wide
// and narrow text.
#include "code_page_process.h"
#include "exact_text.h"
#include "narrow_text.h"
#include "quoting.h"

// The installation's home and the user directory.
#include "exe_ancestor.h"
#include "user_dir.h"

// The environment file's rules and its reader.
#include "environ_parse.h"
#include "environ_reader.h"

// Setting variables and the fatal error: see variable_setting.h and
// fatal_error.h.
#include "variable_setting.h"
#include "fatal_error.h"

// The interrupt shield, the command dispatcher and its batch runner, and the
// one place where children are started.
#include "interrupt_shield.h"
#include "dispatch.h"
#include "batch.h"
#include "child_process.h"

#endif
