// How a line that begins with a bare command word is taken apart, and what
// the command processor would make of it. Platform-free.
#ifndef ZYL_SUPPORT_COMMAND_WORD_H
#define ZYL_SUPPORT_COMMAND_WORD_H

#include <stddef.h>

#include "program_search.h"

// What a composer knows of the line it made under the outer-quote convention:
// whether the program's name stands in quotes (""<program>"<tail>") or bare
// ("<program><tail>"), and how long the name is. The starter reads the line
// through this, never by guessing from the quote characters in it.
struct LineShape {
    int programQuoted;
    size_t programLength;
};

// The parts of such a line.
struct LineParts {
    const char *program; // the program path or command word, no quotes
    size_t programLength;
    int programQuoted;
    const char *tail;    // what follows the program, up to the closing quote
    size_t tailLength;
};

// 0 on success; -1 when the line is too short for its shape.
int lineParts(const char *line, const LineShape *shape, LineParts *parts);

// Whether the command processor runs `word` itself (set, echo, dir, ...).
int isProcessorBuiltin(const char *word, size_t length);

// Why the command processor would not pass `command` (a line without its
// outer pair of quotes, which the processor strips) on unchanged, or null
// when it would. Inside double quotes it takes & | < > ( ) ^ literally; it expands
// %NAME% (and !NAME! when delayed expansion is on) even there, and a line
// break ends the command. No escape for those is documented for a command
// line, so a line holding them is refused.
const char *processorHazard(const char *command);

// Whether `path` ends in .exe or .com (any case, trailing dots and blanks
// ignored, as the platform ignores them): a program that can be started
// directly. Anything else (.bat, .cmd, "x.bat. ") the platform would hand to
// the command processor, or to a file association.
int isDirectlyStartable(const char *path);

#endif
