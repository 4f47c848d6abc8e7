// Zylscript's two stages: the entry routine that builds the front-end vector,
// and the start-up that runs the console front end's start-up in this process.
#ifndef ZYL_SCRIPT_STARTUP_H
#define ZYL_SCRIPT_STARTUP_H

int scriptEntry(int argc, char **argv);
// Returns the relaunched child's status, or 0 once the main loop returned.
int startFrontEnd(int count, char **vector);

#endif
