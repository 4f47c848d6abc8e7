// Where the console front end lives, from the installation's home.
// Platform-free.
#ifndef ZYL_SCRIPT_FRONT_END_PATH_H
#define ZYL_SCRIPT_FRONT_END_PATH_H

enum LocateResult { LOCATE_OK, LOCATE_NO_MEMORY, LOCATE_INSTALLATION_PROBLEM };

// "<home>\bin/x64\Zylterm.exe", in a new buffer.
LocateResult frontEndFromHome(const char *home, char **path);

#endif
