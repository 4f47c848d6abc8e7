// The environment file reader, on the C runtime.
#ifndef ZYL_SUPPORT_ENVIRON_READER_H
#define ZYL_SUPPORT_ENVIRON_READER_H

// Sets each NAME=value line of the file at `path` in this process's
// environment, in order, by the rules of readEnvironLines (environ_parse.h),
// and lists the lines it did not set on standard error. 1 when the file was
// read, 0 when there is none (a null path, or one that cannot be opened).
int readEnvironFile(const char *path);

#endif
