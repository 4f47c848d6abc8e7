#include "child_command.h"

#include <string.h>

#include "quoting.h"

void clearChildCommand(ChildCommand *command)
{
    memset(command, 0, sizeof *command);
}

void setArguments(ChildCommand *command, const char *separator, int first, int argc,
                  const char *const *argv)
{
    command->separator = separator;
    command->arguments = first < argc ? argv + first : NULL;
    command->argumentCount = first < argc ? argc - first : 0;
}

// Where the line is rendered: its length so far, and the bytes when not
// only measuring.
struct LineRender {
    char *out;
    size_t length;
    PieceCheck check;
    void *context;
};

// The piece just written (or measured) at the end of the line.
static void wrote(LineRender *line, size_t length)
{
    if (line->out && line->check)
        line->check(line->out + line->length, length, line->context);
    line->length += length;
}

static void putText(LineRender *line, const char *text)
{
    if (!text)
        return;
    size_t length = strlen(text);
    if (line->out)
        memcpy(line->out + line->length, text, length + 1);
    wrote(line, length);
}

static void putQuoted(LineRender *line, const char *arg)
{
    if (line->out)
        appendQuoted(line->out + line->length, arg);
    wrote(line, quotedLength(arg));
}

size_t renderCommand(char *out, const char *program, int quoted, const ChildCommand *command,
                     PieceCheck check, void *context)
{
    LineRender line = {out, 0, check, context};
    if (out)
        out[0] = '\0';
    const char *quote = quoted ? "\"" : "";
    putText(&line, quote);
    putText(&line, program);
    putText(&line, quote);
    putText(&line, command->fixedWords);
    if (command->leadingArgument) {
        putText(&line, " ");
        if (command->leadingBare)
            putText(&line, command->leadingArgument);
        else
            putQuoted(&line, command->leadingArgument);
    }
    for (int i = 0; i < command->argumentCount; i++) {
        putText(&line, command->separator);
        putQuoted(&line, command->arguments[i]);
    }
    putText(&line, command->closingWords);
    return line.length;
}

size_t formatDirectLine(char *out, size_t size, const ChildCommand *command)
{
    size_t length = commandLength(command);
    if (size > length)
        renderCommand(out, command->program, command->programQuoted, command, NULL, NULL);
    else if (size > 0)
        out[0] = '\0';
    return length;
}

size_t commandLength(const ChildCommand *command)
{
    return renderCommand(NULL, command->program, command->programQuoted, command, NULL, NULL);
}
