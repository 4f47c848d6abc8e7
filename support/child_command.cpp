#include "child_command.h"

#include <string.h>

#include "quoting.h"

void clearChildCommand(ChildCommand *command)
{
    memset(command, 0, sizeof *command);
}

WriteOutcome beginCommand(CommandWriter *writer, ChildCommand *command, char *buffer,
                          size_t size, size_t budget, const char *program,
                          size_t programLength, int quoted)
{
    clearChildCommand(command);
    writer->command = command;
    writer->budget = budget;
    writer->length = 1 + (quoted ? 2 : 0) + programLength;
    // The program, its NUL and an empty list of words.
    if (writer->length > budget || programLength + 2 > size)
        return OVER_BUDGET;
    memmove(buffer, program, programLength);
    buffer[programLength] = '\0';
    writer->end = buffer + programLength + 1;
    writer->limit = buffer + size;
    *writer->end = '\0';
    command->program = buffer;
    command->programQuoted = quoted;
    command->words = writer->end;
    return WRITTEN;
}

static int fits(const CommandWriter *writer, size_t more)
{
    return writer->length + more <= writer->budget
        && more < (size_t)(writer->limit - writer->end);
}

WriteOutcome appendWords(CommandWriter *writer, const char *text, size_t length)
{
    if (!fits(writer, length))
        return OVER_BUDGET;
    memcpy(writer->end, text, length);
    writer->end += length;
    *writer->end = '\0';
    writer->length += length;
    return WRITTEN;
}

WriteOutcome appendArgument(CommandWriter *writer, const char *separator, const char *arg)
{
    size_t separatorLength = strlen(separator);
    size_t quoted = quotedLength(arg);
    if (!fits(writer, separatorLength + quoted))
        return OVER_BUDGET;
    memcpy(writer->end, separator, separatorLength);
    writer->end += separatorLength;
    *writer->end = '\0';
    appendQuoted(writer->end, arg);
    writer->end += quoted;
    writer->length += separatorLength + quoted;
    return WRITTEN;
}

size_t formatDirectLine(char *out, size_t size, const ChildCommand *command)
{
    const char *quote = command->programQuoted ? "\"" : "";
    size_t program = strlen(command->program);
    size_t words = strlen(command->words);
    size_t length = 2 * strlen(quote) + program + words;
    if (size > length) {
        char *p = out;
        memcpy(p, quote, strlen(quote));
        p += strlen(quote);
        memcpy(p, command->program, program);
        p += program;
        memcpy(p, quote, strlen(quote));
        p += strlen(quote);
        memcpy(p, command->words, words + 1);
    } else if (size > 0) {
        out[0] = '\0';
    }
    return length;
}
