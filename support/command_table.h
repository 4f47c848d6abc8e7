// The utility commands as data: the line each command word composes.
// Platform-free.
#ifndef ZYL_SUPPORT_COMMAND_TABLE_H
#define ZYL_SUPPORT_COMMAND_TABLE_H

#include <stddef.h>

#include "command_word.h"
#include "version.h"

// Which values fill a template's %s placeholders, in order.
enum CommandFill {
    FILL_HOME_ARCH,      // home, architecture directory
    FILL_HOME_ARCH_HOME, // home, architecture directory, home
    FILL_HOME_HOME,      // home, home
    FILL_HOME            // home
};

struct CommandRow {
    const char *word;         // compared whole and case-sensitively
    const char *lineTemplate; // begins with the opening outer quote
    CommandFill fill;
    const char *separator;    // written before each argument
    int argumentRequired;     // without an argument: the row's usage, status 1
};

extern const CommandRow commandTable[];
extern const size_t commandTableRows;

// The first row whose word is `word`, or null (the external-program fallback).
const CommandRow *findCommand(const CommandRow *table, size_t rows, const char *word);

// Formats the row's template with the home directory into `line` (at most
// `size` bytes, terminator included) and says where its program stands.
// Returns the untruncated length.
int formatCommandTemplate(char *line, size_t size, const CommandRow *row, const char *home,
                          LineShape *shape);

// What the fallback writes before the command word: "\"sh ", "\"perl " or
// "\"", and where the line's program stands. A word the command processor
// would not read as one name (it holds a blank, a tab, ';', ',' or '=') is
// put in quotes, "\"\"", to be closed after it, so that the program started is
// the one named whichever road the line takes.
const char *fallbackPrefix(const char *word, LineShape *shape);

#endif
