// The record a program stand-in writes of what reached it.
#ifndef ZYL_STANDIN_PROCESS_RECORD_H
#define ZYL_STANDIN_PROCESS_RECORD_H

// Appends one JSON line to the file in ZYL_STANDIN_LOG (standard output when
// unset): the program's name and module path, its raw command line, the
// process code page, its argv as the C runtime split it, its current
// directory, what its standard handles are, its process id and its
// environment; with ZYL_STANDIN_HELD_HANDLE set to a handle's value
// (decimal), "heldHandle": the path of the file that handle has open here,
// or null.
void recordProcess(int argc, char **argv);

#endif
