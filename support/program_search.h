// Where the command processor looks for a program named by a command word,
// and in what order. Platform-free: the file system is asked through the
// visitor the caller passes.
#ifndef ZYL_SUPPORT_PROGRAM_SEARCH_H
#define ZYL_SUPPORT_PROGRAM_SEARCH_H

#include <stddef.h>

#include "code_page.h"
#include "path_text.h"

// The files the command processor tries for `word`, in its order: in each
// folder (the current one when `searchCurrent` is set, then those of PATH),
// the word as given when it has an extension, then the word with each
// extension of PATHEXT. A word holding a path separator or a drive is tried
// only where it points, whatever `searchCurrent` says.
//
// PATH is read as the processor reads it: split at ';' outside double
// quotes, so a quoted entry is one folder, ';' and all; a closing quote at
// the end of an entry and an opening one at its start are dropped; trailing
// blanks and dots of the last component are dropped, as the platform drops
// them from a path (leading blanks are part of the name); an empty entry is
// skipped; a relative one stands for a folder below the current one.
//
// Calls `visit` with each candidate until it returns non-zero; returns that
// value, or 0 when no candidate was taken. The texts are in `page`: a
// separator is a character of its own, never the trail byte of one.
typedef int (*CandidateVisitor)(const char *candidate, void *context);
int forEachCandidate(const char *word, size_t length, const char *pathValue,
                     const char *pathExtValue, int searchCurrent, CandidateVisitor visit,
                     void *context, const CodePage &page = codePageUtf8);

// The length of `word` without the trailing dots and blanks that the
// platform drops from a file name.
size_t withoutTrailingDots(const char *word, size_t length);

// Whether `word` points somewhere itself: it holds a path separator or a
// drive.
int holdsDirectory(const char *word, size_t length, const CodePage &page = codePageUtf8);

// Whether the last component of `path` names one of the platform's devices
// rather than a file, in any folder and with any extension: CON, PRN, AUX,
// NUL, CONIN$, CONOUT$, COM1 to COM9 and LPT1 to LPT9 (the superscript
// digits U+00B9, U+00B2 and U+00B3 counting as 1, 2 and 3), in any letter
// case, before the first '.' or ':' and without the blanks before it. The
// path is in `page`: a separator is a character of its own, and the
// superscripts are the code page's own forms.
int namesDevice(const char *path, size_t length, const CodePage &page = codePageUtf8);

// The folder one PATH entry names: its first `*folderLength` characters
// from the returned start (see forEachCandidate); length 0 for an entry
// that names none.
const char *pathEntryFolder(const char *entry, size_t entryLength, size_t *folderLength,
                            const CodePage &page = codePageUtf8);

// Where the last component of the first `length` bytes of `path` begins:
// after its last separator (and, with `drive`, after its last ':'), or 0.
size_t lastComponentStart(const char *path, size_t length, int drive,
                          const CodePage &page = codePageUtf8);

#endif
