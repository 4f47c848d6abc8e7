// The batch runner: the console front end on a script file, its output into
// a file.
#ifndef ZYL_SUPPORT_BATCH_H
#define ZYL_SUPPORT_BATCH_H

// argv[startIndex] is BATCH; `home` the installation's, `displayName` the
// name its usage is shown under. The status to end with.
int runBatch(int startIndex, int argc, char **argv, const char *home, const char *displayName);

#endif
