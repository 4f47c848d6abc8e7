// The split of a first argument that holds several options. Platform-free.
#ifndef ZYL_SCRIPT_FIRST_ARGUMENT_H
#define ZYL_SCRIPT_FIRST_ARGUMENT_H

// Words of an argument: maximal runs of characters other than blank and tab.
int countWords(const char *arg);

// When argument 1 starts with "--" and holds two or more words, returns a new
// vector in which its words stand in its place, and updates *argc; otherwise
// returns argv as it is. Null when out of memory.
char **splitFirstArgument(int *argc, char **argv);

#endif
