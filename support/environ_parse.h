// The pure work of the environment file reader. Platform-free: the file, the
// environment and the error stream are reached only through EnvironHost, so
// a test (or a native build) can hand it tables of its own.
#ifndef ZYL_SUPPORT_ENVIRON_PARSE_H
#define ZYL_SUPPORT_ENVIRON_PARSE_H

#include <stddef.h>

#include "code_page.h"

enum {
    // One read takes at most 99,999 characters; a line of more than 99,998
    // characters before its line feed is over-long.
    ENVIRON_LINE_BUFFER_SIZE = 100000,
    ENVIRON_LINE_MAX = ENVIRON_LINE_BUFFER_SIZE - 2,
    // An expansion holds at most 99,999 characters.
    ENVIRON_EXPANSION_MAX = 99999,
    ENVIRON_REPORT_SIZE = 2048,
    ENVIRON_PROBLEM_SIZE = 1024,
    // How much of a line the report shows when the whole does not fit.
    ENVIRON_REPORT_HEAD = 45
};

// Results of the steps that can fail.
enum {
    ENVIRON_OK = 0,
    ENVIRON_TOO_LONG = -1, // expansion over ENVIRON_EXPANSION_MAX
    ENVIRON_NO_MEMORY = -2,
    ENVIRON_VALUE_TOO_LONG = -3, // a name or value no child could receive intact
    ENVIRON_UNREADABLE = -4      // a reference to a variable that cannot be read
};

// What a host's lookup returns for a variable that is set but whose value
// cannot be read exactly: a line that refers to it is not set (neither the
// value's replaced text nor a default stands in for it) and is listed.
extern const char environUnreadable[];

// Everything the reader needs from the outside world.
struct EnvironHost {
    void *context;
    // fgets's contract: at most size - 1 characters, up to and including a
    // line feed; null at the end of the input.
    char *(*readLine)(void *context, char *buffer, int size);
    // feof's contract: non-zero once a read has met the end of the input.
    int (*atEnd)(void *context);
    // getenv's contract: the value, or null when the variable is unset;
    // environUnreadable when it is set but cannot be read exactly.
    const char *(*lookup)(void *context, const char *name);
    // _putenv's contract for "NAME=value" (an empty value removes NAME);
    // takes ownership of the text. 0 on success.
    int (*assign)(void *context, char *text);
    // Writes one message followed by a line feed to the error stream
    // (used for a refused assignment).
    void (*writeLine)(void *context, const char *text);
    // Whether the first `length` bytes of `text` are valid text in the
    // process code page; null for the UTF-8 code page's own rule.
    int (*validText)(void *context, const char *text, size_t length);
    // The code page the file's text is in (the process's); null for UTF-8.
    // Braces, quotes and backslashes are characters of their own, never
    // the trail byte of a double-byte character.
    const CodePage *codePage;
};

// What a trimmed line is.
enum EnvironLineKind { ENVIRON_LINE_SKIP, ENVIRON_LINE_INVALID, ENVIRON_LINE_ASSIGNMENT };

// Cuts trailing white space in place and returns the text after leading
// white space.
char *trimEnvironLine(char *line);
// Blank lines and comments are skipped; a line without '=' or an over-long
// one is invalid; anything else is an assignment.
EnvironLineKind classifyEnvironLine(const char *trimmed, int overLong);

// Splits a trimmed assignment line at its first '=', leaving it as it is:
// the name is its first `nameLength` characters, without trailing white
// space; the value is the rest after the '=', without leading white space.
// 0 when the value is empty (the line is skipped), 1 otherwise.
int splitEnvironAssignment(const char *text, const char **name, size_t *nameLength,
                           const char **value);

// Expands ${NAME}, ${NAME-default} and ${NAME:-default} in `value` into
// `out`, which holds ENVIRON_EXPANSION_MAX + 1 bytes. Returns the length of
// the expansion, ENVIRON_TOO_LONG when it would not fit, ENVIRON_UNREADABLE
// when it refers to a variable that cannot be read exactly, or
// ENVIRON_NO_MEMORY.
long expandEnvironValue(const char *value, const struct EnvironHost *host, char *out);

// The quote and backslash walk over `in`, text of `page`; `out` needs
// strlen(in) + 1 bytes (the walk never lengthens the text). Returns the
// length written.
size_t unquoteEnvironValue(const char *in, char *out, const CodePage &page = codePageUtf8);

// The report of invalid lines, built across one file.
struct EnvironReport {
    char text[ENVIRON_REPORT_SIZE];
    size_t length;
    int invalid; // set at the first invalid line: the report is written
};

void startEnvironReport(EnvironReport *report);
// Lists one invalid line (as trimmed) if it fits, opening the report at the
// first one.
void addEnvironInvalidLine(EnvironReport *report, const char *path, const char *line,
                           int overLong);
// Why a listed line had no effect, said after it.
enum EnvironLineFault {
    ENVIRON_FAULT_NONE,            // no '=': the listing alone
    ENVIRON_FAULT_TOO_LONG,        // over-long, or no child could receive it
    ENVIRON_FAULT_NOT_TEXT,        // bytes not valid in the code page
    ENVIRON_FAULT_CARRIAGE_RETURN, // a carriage return inside the line
    ENVIRON_FAULT_UNREADABLE       // refers to a variable that cannot be read
};
// Lists one line (as trimmed and shown) if it fits, with the words for
// `fault` after it if they fit too, opening the report at the first one.
void listEnvironLine(EnvironReport *report, const char *path, const char *line,
                     EnvironLineFault fault);

// A line as the report shows it: a carriage return as \r and, with
// `highBytes`, every byte from 0x80 on as \xHH (two upper-case hex digits),
// so that no byte of it acts on the terminal or shows as another text.
// Writes at most size - 1 characters and the terminator; returns the length
// of the whole.
size_t showEnvironLine(const char *line, int highBytes, char *out, size_t size);

// Appends the closing text if it fits.
void finishEnvironReport(EnvironReport *report);

// "Problem in setting variable '<name>' in Zylenviron" for a refused
// assignment, through the host's error stream; `name` is its first
// `nameLength` characters.
void reportEnvironProblem(const struct EnvironHost *host, const char *name, size_t nameLength);

// Handles one trimmed assignment line, which it leaves as it is: split,
// expand, unquote, assign at once. ENVIRON_OK; ENVIRON_VALUE_TOO_LONG when
// the name or the value could not reach a child intact, or
// ENVIRON_UNREADABLE when it refers to a variable that cannot be read
// exactly (nothing is assigned, the caller reports the line); or ENVIRON_NO_MEMORY when the assignment
// text cannot be had.
int applyEnvironAssignment(const char *text, const struct EnvironHost *host);

// Reads every line of the input in order, each assignment taking effect
// before the next line is read, and builds the report of invalid lines
// naming `path` (a name or value too long for a child is listed with them,
// as an over-long line is); the caller writes it when report->invalid is set.
// A UTF-8 byte-order mark at the start of the input is skipped. A line
// holding a carriage return (one of a file with CR line ends, which reads as
// a single line) is listed and has no effect, a comment included; so is a
// line that is not a comment whose bytes are not valid in the code page.
// ENVIRON_OK, or ENVIRON_NO_MEMORY (the caller ends the process). Not
// reentrant: the line and expansion buffers are shared.
int readEnvironLines(const struct EnvironHost *host, const char *path, EnvironReport *report);

#endif
