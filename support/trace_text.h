// The text of ZYL_TRACE: what a front end set for its child and what it
// starts. Platform-free.
#ifndef ZYL_SUPPORT_TRACE_TEXT_H
#define ZYL_SUPPORT_TRACE_TEXT_H

#include <stddef.h>

#include "child_road.h"
#include "variable_record.h"

// How the trace reads and writes the narrow text of a code page.
struct TraceCodePage {
    // The character that begins `text` (`length` bytes, at least one): its
    // code point in *codePoint and its length in bytes; 0 when no valid
    // character begins there.
    size_t (*read)(const char *text, size_t length, unsigned long *codePoint);
    // The bytes of `codePoint` in the code page, in `bytes` (room for 8);
    // their count, 0 when the code page has no exact form of it.
    size_t (*write)(unsigned long codePoint, char *bytes);
};

// UTF-8, the code page the programs declare.
extern const TraceCodePage traceUtf8Page;

// Whether the trace writes `codePoint` escaped, for it would not read as
// itself on a line: the C0 and C1 controls and DEL; the line and paragraph
// separators; every format character (the soft hyphen, the Mongolian vowel
// separator, the zero-width characters, the directional marks, embeddings,
// overrides and isolates, the invisible operators, the byte-order mark, the
// interlinear annotation characters, the tag characters), the spaces other
// than U+0020 and the Hangul fillers, which show as nothing or as a blank;
// and the surrogates, which are no characters.
int traceEscapes(unsigned long codePoint);

// One line for each variable the program set for its child and that ends
// otherwise than it began (variable_record.h), in the order the variables
// were first set: "trace: set NAME=value" with the last value and spelling,
// or "trace: unset NAME" for one removed that was set before. A variable
// that ends as it began (set to the value it had, or set and then removed
// when it was unset) shows no line. Then the file, the road and the command
// line.
//
// Every text taken from outside (in the code page the program runs under)
// is written with what would not read as itself escaped, so one item is
// always one plain line and nothing shows as other text: \r, \n, \t, and
// \xHH for the other C0 controls and DEL; \u{XXXX} (four to six upper-case
// hex digits, as many as the character needs) for each character
// traceEscapes names; \xHH for each byte that begins no valid character of
// the code page. Backslashes and everything else stay as they are, in the
// code page's own bytes. A value the program set in the wide form is shown
// from that form, exactly: a unit that is no character (a lone surrogate),
// or a character the code page has no bytes for, as \u{XXXX}.
//
// Returns the text, from malloc, and its length in *length; null when no
// storage could be had, here or for the record.
char *formatTrace(const VariableRecord *variables, const Road *road, const char *commandLine,
                  const TraceCodePage *page, size_t *length);

// The run of the interpreter library in this process, which starts no
// child: the variable lines as formatTrace writes them, then "trace:
// library run" and one "trace: argument <entry>" line for each of the
// `count` entries of `vector`, escaped alike. As formatTrace returns its
// text.
char *formatLibraryRunTrace(const VariableRecord *variables, int count, char *const *vector,
                            const TraceCodePage *page, size_t *length);

// One line: `prefix` as it is, then `text` escaped, then a line feed. As
// formatTrace returns its text.
char *formatTraceLine(const char *prefix, const char *text, const TraceCodePage *page,
                      size_t *length);

// What a value of ZYL_TRACE asks for: unset or empty, nothing; "dry" in
// any letter case (blanks, tabs and double quotes around it ignored), the
// trace without running anything; any other value, the trace.
enum TraceMode { TRACE_OFF, TRACE_ON, TRACE_DRY };
TraceMode traceModeOf(const char *value);

#endif
