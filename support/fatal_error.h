// The fatal error: what a program cannot go on without (storage, mostly).
#ifndef ZYL_SUPPORT_FATAL_ERROR_H
#define ZYL_SUPPORT_FATAL_ERROR_H

// "FATAL ERROR:<message>" on stderr, then ends the program with status 2.
[[noreturn]] void fatalError(const char *message);

#endif
