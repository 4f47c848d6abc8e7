#include "child_command.h"

#include <string.h>

#include "bounded_text.h"
#include "quoting.h"

void clearChildCommand(ChildCommand *command)
{
    memset(command, 0, sizeof *command);
}

const CodePage &commandCodePage(const ChildCommand *command)
{
    return command->codePage ? *command->codePage : codePageUtf8;
}

void setArguments(ChildCommand *command, const char *separator, int first, int argc,
                  const char *const *argv)
{
    command->separator = separator;
    command->arguments = first < argc ? argv + first : NULL;
    command->argumentCount = first < argc ? argc - first : 0;
    command->firstNumber = first;
}

// Where the line is rendered, snprintf's way: its length so far, and the
// buffer (null when only measuring).
struct LineRender {
    char *out;
    size_t size;
    size_t length;
    const CodePage &page;
    PieceCheck check;
    void *context;
};

// Appends `text` (nothing when null), as it stands or quoted for the
// child's runtime, and shows the piece to the check when it was written
// whole.
static void put(LineRender *line, const char *text, int quoted, LinePiece piece, int index)
{
    if (!text)
        return;
    size_t at = line->length;
    size_t room = line->out && at < line->size ? line->size - at : 0;
    char *end = room > 0 ? line->out + at : NULL;
    size_t length = 0;
    if (quoted) {
        length = writeQuoted(end, room, text, line->page);
    } else {
        size_t written = 0;
        length = strlen(text);
        putBounded(end, room, &written, text, length);
        endBounded(end, room, written);
    }
    if (end && length < room && line->check)
        line->check(end, length, piece, index, line->context);
    line->length += length;
}

size_t renderCommand(char *out, size_t size, const char *program, int quoted,
                     const ChildCommand *command, PieceCheck check, void *context)
{
    LineRender line = {out, size, 0, commandCodePage(command), check, context};
    if (out && size > 0)
        out[0] = '\0';
    const char *quote = quoted ? "\"" : "";
    put(&line, quote, 0, PIECE_PROGRAM, 0);
    put(&line, program, 0, PIECE_PROGRAM, 0);
    put(&line, quote, 0, PIECE_PROGRAM, 0);
    put(&line, command->fixedWords, 0, PIECE_WORDS, 0);
    put(&line, command->leadingArgument ? " " : NULL, 0, PIECE_WORDS, 0);
    put(&line, command->leadingArgument, !command->leadingBare, PIECE_LEADING, 0);
    for (int i = 0; i < command->argumentCount; i++) {
        put(&line, command->separator, 0, PIECE_WORDS, 0);
        put(&line, command->arguments[i], 1, PIECE_ARGUMENT, i);
    }
    put(&line, command->closingWords, 0, PIECE_WORDS, 0);
    return line.length;
}

// At most twice its bytes and its quotes: every byte of a quoted argument
// is written once, or twice where it is a backslash or a double quote.
static size_t boundOf(const char *text, int quoted)
{
    if (!text)
        return 0;
    size_t length = strlen(text);
    return quoted ? 2 * length + 2 : length;
}

size_t renderBound(const char *program, const ChildCommand *command)
{
    size_t bound = 2 + boundOf(program, 0) + boundOf(command->fixedWords, 0)
        + boundOf(command->closingWords, 0);
    if (command->leadingArgument)
        bound += 1 + boundOf(command->leadingArgument, !command->leadingBare);
    for (int i = 0; i < command->argumentCount; i++)
        bound += boundOf(command->separator, 0) + boundOf(command->arguments[i], 1);
    return bound;
}

size_t commandLength(const ChildCommand *command)
{
    return renderCommand(NULL, 0, command->program, command->programQuoted, command, NULL, NULL);
}

int withinBudget(const ChildCommand *command, size_t maxBytes, size_t quoteBytes)
{
    // Measured once on the whole line: a prefix over the budget leaves the
    // whole over it.
    return quoteBytes <= maxBytes && commandLength(command) <= maxBytes - quoteBytes;
}
