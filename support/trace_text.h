// The text of ZYL_TRACE: what a front end set for its child and what it
// starts. Platform-free.
#ifndef ZYL_SUPPORT_TRACE_TEXT_H
#define ZYL_SUPPORT_TRACE_TEXT_H

#include <stddef.h>

#include "command_road.h"
#include "variable_record.h"

// One line for each variable the program set for its child and that ends
// otherwise than it began (variable_record.h), in the order the variables
// were first set: "trace: set NAME=value" with the last value and spelling,
// or "trace: unset NAME" for one removed that was set before. A variable
// that ends as it began (set to the value it had, or set and then removed
// when it was unset) shows no line. Then the file, the road and the command
// line.
//
// Every text taken from outside (UTF-8, the programs' code page) is written
// with what would not read as itself escaped, so one item is always one
// plain line: \r, \n, \t, and \xHH for the other C0 controls and DEL;
// \u{XXXX} for the C1 controls (U+0080 to U+009F), the line and paragraph
// separators (U+2028, U+2029) and the bidirectional formatting characters
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069); \xHH for
// each byte that begins no valid UTF-8 sequence. Backslashes and everything
// else stay as they are.
//
// Returns the text, from malloc, and its length in *length; null when no
// storage could be had, here or for the record.
char *formatTrace(const VariableRecord *variables, const Road *road, const char *commandLine,
                  size_t *length);

// One line: `prefix` as it is, then `text` escaped, then a line feed. As
// formatTrace returns its text.
char *formatTraceLine(const char *prefix, const char *text, size_t *length);

// What a value of ZYL_TRACE asks for: unset or empty, nothing; "dry" in
// any letter case (blanks, tabs and double quotes around it ignored), the
// trace without running anything; any other value, the trace.
enum TraceMode { TRACE_OFF, TRACE_ON, TRACE_DRY };
TraceMode traceModeOf(const char *value);

#endif
