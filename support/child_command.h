// A child as a value: what a composer decides is to run, before anything
// starts. Each road renders its own command line from it, once.
// Platform-free.
#ifndef ZYL_SUPPORT_CHILD_COMMAND_H
#define ZYL_SUPPORT_CHILD_COMMAND_H

#include <stddef.h>

struct ChildCommand {
    const char *program;     // as named: a path or a bare word, no quotes
    int programQuoted;       // written in quotes on the line the program receives
    const char *words;       // the fixed words, then each argument after its separator
    void *output;            // a handle for the child's standard output and error, or
                             // null for ours; the starter closes it
    int emptyOutput;         // the output, a file, is emptied once the child exists and
                             // before it runs, and left as it was when none starts
    int wholeTree;           // what the child starts stays tied to us too
    const char *notStarted;  // the message when the program cannot be found or started
                             // (null: "unable to run <program>", "" none)
    int notStartedStatus;    // the status then; 0: STATUS_NOT_STARTED
};

// A command with no program yet: everything null or zero.
void clearChildCommand(ChildCommand *command);

// The command being written into one buffer: the program's name, its NUL,
// then the words. `length` counts the line in the outer-quote form so far
// (the opening quote, the program with its quotes, the words), which is what
// the budgets measure.
struct CommandWriter {
    ChildCommand *command;
    char *end;      // where the next word goes, in the buffer
    char *limit;    // one past the buffer's last byte
    size_t length;
    size_t budget;  // the longest `length` may grow to
};

// What writing into a command gives: the text went in, or it would have
// left the writer's budget or buffer (the command must not run then).
enum WriteOutcome { WRITTEN, OVER_BUDGET };

// Starts `command` in `buffer` (`size` bytes) with `program` (length
// `programLength`, which may already stand at the buffer's start), quoted
// or bare.
WriteOutcome beginCommand(CommandWriter *writer, ChildCommand *command, char *buffer,
                          size_t size, size_t budget, const char *program,
                          size_t programLength, int quoted);

// Appends `text` as written; nothing when it is OVER_BUDGET.
WriteOutcome appendWords(CommandWriter *writer, const char *text, size_t length);

// Appends `separator` and `arg` quoted for the child's runtime; nothing when
// it is OVER_BUDGET.
WriteOutcome appendArgument(CommandWriter *writer, const char *separator, const char *arg);

// The line a program started directly receives: its name as named (in
// quotes when so written), then the words. snprintf's contract.
size_t formatDirectLine(char *out, size_t size, const ChildCommand *command);

#endif
