// The utility commands as data: what each command word runs. Platform-free.
#ifndef ZYL_SUPPORT_COMMAND_TABLE_H
#define ZYL_SUPPORT_COMMAND_TABLE_H

#include <stddef.h>

#include "child_command.h"
#include "version.h"

struct CommandRow {
    const char *word;          // compared whole and case-sensitively
    const char *program;       // format: the home and the architecture directory fill it
    int programQuoted;         // a path, written in quotes
    const char *fixedWords;    // format: the home fills each %s
    const char *separator;     // written before each argument
    int argumentRequired;      // without an argument: the row's usage, status 1
};

extern const CommandRow commandTable[];
extern const size_t commandTableRows;

// The first row whose word is `word`, or null (the external-program
// fallback, fallback_command.h).
const CommandRow *findCommand(const CommandRow *table, size_t rows, const char *word);

// Begins the row's command in `text` (`size` bytes) with the home directory:
// its program and fixed words.
WriteOutcome beginRowCommand(CommandWriter *writer, ChildCommand *command, char *text,
                             size_t size, size_t budget, const CommandRow *row, const char *home);

// Begins a command of the console front end: <home>/bin/x64/Zylterm.exe in
// quotes, no words yet.
WriteOutcome beginFrontEndCommand(CommandWriter *writer, ChildCommand *command, char *text,
                                  size_t size, size_t budget, const char *home);

#endif
