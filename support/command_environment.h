// The environment the utility commands run with.
#ifndef ZYL_SUPPORT_COMMAND_ENVIRONMENT_H
#define ZYL_SUPPORT_COMMAND_ENVIRONMENT_H

// ZYL_HOME (slashes), then the site file <home>/etc/Zylcmd_environ.
void loadSiteEnvironment(const char *home);

// ZYL_VERSION, ZYL_CMD, the PATH prefix, ZYL_ARCH, BINDIR, TMPDIR and HOME
// where unset. 0, or STATUS_PATH_TOO_LONG when the new PATH cannot be set.
int prepareCommandEnvironment(const char *home);

#endif
