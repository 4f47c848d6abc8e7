// The command dispatcher: Zyl's CMD and Zylcmd.
#ifndef ZYL_SUPPORT_DISPATCH_H
#define ZYL_SUPPORT_DISPATCH_H

// Runs the command word argv[startIndex] with its arguments (or, for a
// start index of 0, the console front end with argv[1..]); the status to
// end with.
int dispatchCommand(int startIndex, int argc, char **argv);

#endif
