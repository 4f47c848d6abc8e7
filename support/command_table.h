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
    int batchRunner;           // the word is the batch runner's, which starts its own
                               // child (batch_plan.h); the other fields are unused
};

extern const CommandRow commandTable[];
extern const size_t commandTableRows;

// The first row whose word is `word`, or null (the external-program
// fallback, fallback_command.h).
const CommandRow *findCommand(const CommandRow *table, size_t rows, const char *word);

// The row's command with the home directory: its program and fixed words,
// formatted into `text` (`size` bytes), no arguments yet. COMPOSE_TOO_LONG
// when they do not fit the buffer whole.
ComposeOutcome composeRow(ChildCommand *command, char *text, size_t size, const CommandRow *row,
                          const char *home);

// A command of the console front end: <home>/bin/x64/Zylterm.exe in quotes,
// no words yet.
ComposeOutcome composeFrontEndProgram(ChildCommand *command, char *text, size_t size,
                                      const char *home);

#endif
