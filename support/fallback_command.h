// The command of a word no row of the command table names: the external
// program, or the script run under its interpreter. Platform-free.
#ifndef ZYL_SUPPORT_FALLBACK_COMMAND_H
#define ZYL_SUPPORT_FALLBACK_COMMAND_H

#include "child_command.h"

// The fallback's command for the word argv[wordIndex] as typed, with the
// arguments after it, each after a blank. A word ending in ".sh" or ".pl"
// runs under sh or perl, and reaches it as one word: as written, or quoted
// where it would not otherwise (scriptWordNeedsQuotes). Any other word is
// the program; one the command processor would not read as one name (it
// holds a blank, a tab, ';', ',' or '=') is written in quotes. Nothing is
// copied: the command points into argv.
void composeFallback(ChildCommand *command, int wordIndex, int argc, const char *const *argv);

#endif
