#include "child_command.h"

#include <string.h>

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
}

// Where the line is rendered: its length so far, and the bytes when not
// only measuring.
struct LineRender {
    char *out;
    size_t length;
    const CodePage &page;
    PieceCheck check;
    void *context;
};

// Appends `text` (nothing when null), as it stands or quoted for the
// child's runtime, and shows the piece written to the check.
static void put(LineRender *line, const char *text, int quoted)
{
    if (!text)
        return;
    size_t length = quoted ? quotedLength(text, line->page) : strlen(text);
    if (line->out) {
        char *end = line->out + line->length;
        if (quoted)
            appendQuoted(end, text, line->page);
        else
            memcpy(end, text, length + 1);
        if (line->check)
            line->check(end, length, line->context);
    }
    line->length += length;
}

size_t renderCommand(char *out, const char *program, int quoted, const ChildCommand *command,
                     PieceCheck check, void *context)
{
    LineRender line = {out, 0, commandCodePage(command), check, context};
    if (out)
        out[0] = '\0';
    const char *quote = quoted ? "\"" : "";
    const char *const fixed[] = {quote, program, quote, command->fixedWords,
                                 command->leadingArgument ? " " : NULL};
    for (const char *text : fixed)
        put(&line, text, 0);
    put(&line, command->leadingArgument, !command->leadingBare);
    for (int i = 0; i < command->argumentCount; i++) {
        put(&line, command->separator, 0);
        put(&line, command->arguments[i], 1);
    }
    put(&line, command->closingWords, 0);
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
