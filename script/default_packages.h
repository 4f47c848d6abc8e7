// The default packages Zylscript hands on. Platform-free.
#ifndef ZYL_SCRIPT_DEFAULT_PACKAGES_H
#define ZYL_SCRIPT_DEFAULT_PACKAGES_H

// The default packages from the environment, in two steps, each given the
// variables as exactVariable reads them at that moment (null when unset or
// not readable exactly). Null: leave it alone.
const char *scriptDefaultPackages(int packagesGiven, const char *scriptDefault);
const char *legacyDefaultPackages(int packagesGiven, const char *legacy, const char *current);

#endif
