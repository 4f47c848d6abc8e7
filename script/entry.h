// Zylscript's entry routine: builds the front-end vector from the arguments
// and the environment, then starts the front end (startup.h).
#ifndef ZYL_SCRIPT_ENTRY_H
#define ZYL_SCRIPT_ENTRY_H

int scriptEntry(int argc, char **argv);

#endif
