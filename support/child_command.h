// A child as a value: what a composer decides is to run, before anything
// starts. The arguments stay as they were given; each road renders its own
// command line from them, once. Platform-free.
#ifndef ZYL_SUPPORT_CHILD_COMMAND_H
#define ZYL_SUPPORT_CHILD_COMMAND_H

#include <stddef.h>

#include "code_page.h"
#include "failure_report.h"
#include "line_budgets.h"

struct ChildCommand {
    const char *program;          // as named: a path or a bare word, no quotes
    int programQuoted;            // written in quotes on the line the program receives
    const char *fixedWords;       // written after the program as they stand (the table's
                                  // words, complete), or null
    const char *leadingArgument;  // one argument after a blank, before the vector, or
                                  // null: a script word for its interpreter, the batch input
    int leadingBare;              // the leading argument is written as it stands, not
                                  // quoted (a script word that needs no quotes)
    const char *separator;        // written before each argument of the vector
    const char *const *arguments; // the argument vector, as given (it points into argv)
    int argumentCount;
    int firstNumber;              // the first argument's number on the front end's own line
                                  // (argv's index), for messages
    int leadingNumber;            // the leading argument's number there, or 0: not one
    const char *home;             // the home the program and fixed words were written from,
                                  // or null
    const char *closingWords;     // written after the arguments as they stand, or null
    int interruptShield;          // Ctrl-C is the child's to answer: we stay for its status
    void *output;                 // a handle for the child's standard output and error, or
                                  // null for ours; the starter closes it
    int emptyOutput;              // the output, a file, is emptied once the child exists and
                                  // before it runs, and left as it was when none starts
    int wholeTree;                // what the child starts stays tied to us too, whatever
                                  // its road (the road decides, child_road.h)
    Failure notStarted;           // what is reported when the program cannot be found or
                                  // started (FAILURE_NOT_STARTED, 0: "unable to run
                                  // <program>")
    const CodePage *codePage;     // the code page its texts are in; null: UTF-8 (the
                                  // starter sets the process's before the road is chosen)
};

// The code page of the command's texts.
const CodePage &commandCodePage(const ChildCommand *command);

// A command with no program yet: everything null or zero.
void clearChildCommand(ChildCommand *command);

// The vector argv[first..argc-1] as the command's arguments, each after
// `separator`, numbered from `first`. None when first >= argc.
void setArguments(ChildCommand *command, const char *separator, int first, int argc,
                  const char *const *argv);

// What a composer gives: the command is complete, or it would exceed its
// budget or buffer (it must not run then), or a command word that wants an
// argument has none.
enum ComposeOutcome { COMPOSED, COMPOSE_TOO_LONG, COMPOSE_NEEDS_ARGUMENT };

// Where a piece of a line comes from: the program, the words written as they
// stand (fixed, separators, closing), the leading argument, an argument of
// the vector (its index there).
enum LinePiece { PIECE_PROGRAM, PIECE_WORDS, PIECE_LEADING, PIECE_ARGUMENT };

// Called with each piece of a line as it is rendered, in order, as written
// on the line: a road checks what it renders. `index` is the argument's in
// the vector for PIECE_ARGUMENT, otherwise 0.
typedef void (*PieceCheck)(const char *text, size_t length, LinePiece piece, int index,
                           void *context);

// Renders `program` (in quotes when `quoted`) and then the command's words
// and arguments, every argument quoted for the child's runtime (quoting.h)
// unless written bare, into `out` (`size` bytes) snprintf's way
// (bounded_text.h); a null `out` of size 0 only measures. `check`, when not
// null, sees each piece written whole. The length the whole line takes,
// without the NUL.
size_t renderCommand(char *out, size_t size, const char *program, int quoted,
                     const ChildCommand *command, PieceCheck check, void *context);

// Bytes enough for what renderCommand writes for `program` (without the
// NUL), told without rendering: what a road allocates to render its line
// once.
size_t renderBound(const char *program, const ChildCommand *command);

// The length of the line a program started directly receives (its name as
// named, in quotes when so written, then the rest as renderCommand writes
// it): what the budgets of the composers measure.
size_t commandLength(const ChildCommand *command);

// Whether that line, with the `quoteBytes` outer quotes a budget counts
// around it, holds at most `maxBytes` bytes (line_budgets.h).
int withinBudget(const ChildCommand *command, size_t maxBytes, size_t quoteBytes);

#endif
