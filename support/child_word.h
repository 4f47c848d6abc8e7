// What the command processor would make of a command word and of the text
// it runs. Platform-free.
#ifndef ZYL_SUPPORT_CHILD_WORD_H
#define ZYL_SUPPORT_CHILD_WORD_H

#include <stddef.h>

#include "code_page.h"
#include "program_search.h"

// Whether `word` is exactly the name of one of the command processor's own
// commands (set, echo, dir, ...), in any letter case.
int isProcessorBuiltin(const char *word, size_t length);

// Why the command processor would not pass the text it runs (once the
// outer pair of quotes is off) on unchanged, checked piece by piece, in
// order, as a line is rendered: the first hazard found is the one kept, or
// none when it would pass it on. Inside double quotes it takes & | < > ( ) ^
// literally; it expands %NAME% even there, and a line break ends the
// command. No escape for those is documented for a command line, so a line
// holding them is refused. '!' is plain text: the processor is started with
// delayed expansion off. The reason names what was found.
// The text is in `page`: the trail byte of a double-byte character (0x7C
// '|' and 0x5E '^' among them in 932) is part of that character, which the
// processor, reading characters, takes as text. The quote state carries
// over from one piece to the next; a scan starts outside quotes, with no
// hazard.
struct ProcessorScan {
    int quoted;
    const char *hazard;
};
void scanForProcessor(ProcessorScan *scan, const char *text, size_t length,
                      const CodePage &page = codePageUtf8);

// Whether a script word for sh or perl must be written in quotes to reach
// the interpreter as one word, whichever road the interpreter takes: it
// holds a blank or a tab (the runtime's and the processor's separators),
// ',', ';' or '=' (the processor's separators of a batch file's
// arguments), a double quote, an operator of the processor (& | < > ( ) ^)
// or another control character. Ordinary names stay bare.
int scriptWordNeedsQuotes(const char *word);

// Whether `path` ends in .exe or .com (any case, trailing dots and blanks
// ignored, as the platform ignores them): a program that can be started
// directly. Anything else (.bat, .cmd, "x.bat. ") the platform would hand to
// the command processor, or to a file association.
int isDirectlyStartable(const char *path);

#endif
