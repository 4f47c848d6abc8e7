// Zylscript's second stage: the start-up that runs the console front end's
// start-up in this process, once the entry routine (entry.h) built its vector.
#ifndef ZYL_SCRIPT_STARTUP_H
#define ZYL_SCRIPT_STARTUP_H

// Returns the relaunched child's status, 1 when the library is not of our
// version, or 0 once the main loop returned.
int startFrontEnd(int count, char **vector);

#endif
