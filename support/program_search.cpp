#include "program_search.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

static const char defaultPathExt[] = ".COM;.EXE;.BAT;.CMD;.VBS;.VBE;.JS;.JSE;.WSF;.WSH;.MSC";

// Blanks and dots are never the trail byte of a character: trimming them
// from the end needs no walk from the start.
size_t withoutTrailingDots(const char *word, size_t length)
{
    while (length > 0 && (word[length - 1] == '.' || word[length - 1] == ' '))
        length--;
    return length;
}

size_t lastComponentStart(const char *path, size_t length, int drive, const CodePage &page)
{
    size_t start = 0;
    for (size_t i = 0; i < length; i += characterLengthWithin(page, path + i, length - i))
        if (isPathSeparator(path[i]) || (drive && path[i] == ':'))
            start = i + 1;
    return start;
}

// A '.' in the last component (after any drive) that is not its last
// character, trailing dots and blanks aside.
static int hasExtension(const char *word, size_t length, const CodePage &page)
{
    length = withoutTrailingDots(word, length);
    size_t start = lastComponentStart(word, length, 1, page);
    for (size_t i = length; i > start; i--)
        if (word[i - 1] == '.')
            return i < length;
    return 0;
}

int holdsDirectory(const char *word, size_t length, const CodePage &page)
{
    for (size_t i = 0; i < length; i += characterLengthWithin(page, word + i, length - i))
        if (isPathSeparator(word[i]) || word[i] == ':')
            return 1;
    return 0;
}

// The digit that ends COMn or LPTn, as the platform counts them: 1 to 9, and
// the superscripts 1, 2 and 3 in the code page's own forms; its length, or 0.
static size_t portDigitLength(const char *text, size_t length, const CodePage &page)
{
    if (length == 1 && text[0] >= '1' && text[0] <= '9')
        return 1;
    for (const CodePageCharacter &form : page.superscript)
        if (form[0] != '\0' && strlen(form) == length && memcmp(form, text, length) == 0)
            return length;
    return 0;
}

int namesDevice(const char *path, size_t length, const CodePage &page)
{
    static const char *const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    // A trail byte 0x5C is no separator.
    size_t start = lastComponentStart(path, length, 0, page);
    if (start == 0 && length >= 2 && path[1] == ':')
        start = 2; // a drive's current folder: "C:nul"
    const char *name = path + start;
    size_t nameLength = 0;
    while (start + nameLength < length && name[nameLength] != '.' && name[nameLength] != ':')
        nameLength += characterLengthWithin(page, name + nameLength, length - start - nameLength);
    while (nameLength > 0 && name[nameLength - 1] == ' ')
        nameLength--;
    for (const char *device : devices)
        if (strlen(device) == nameLength && strncasecmp(device, name, nameLength) == 0)
            return 1;
    return nameLength >= 4
        && (strncasecmp(name, "COM", 3) == 0 || strncasecmp(name, "LPT", 3) == 0)
        && portDigitLength(name + 3, nameLength - 3, page) > 0;
}

const char *pathEntryFolder(const char *entry, size_t entryLength, size_t *folderLength,
                            const CodePage &page)
{
    // The closing quote first, then the opening one: "x" and "x alike give
    // x, while "x" followed by a blank keeps its closing quote (and so
    // names no folder).
    if (entryLength > 0 && entry[entryLength - 1] == '"')
        entryLength--;
    if (entryLength > 0 && entry[0] == '"') {
        entry++;
        entryLength--;
    }
    // The last component loses its trailing blanks and dots, unless it is
    // "." or "..", which name a folder relative to the one before.
    while (entryLength > 0 && entry[entryLength - 1] == ' ')
        entryLength--;
    size_t start = lastComponentStart(entry, entryLength, 1, page);
    size_t last = entryLength - start;
    int relativeStep = (last == 1 && entry[start] == '.')
        || (last == 2 && entry[start] == '.' && entry[start + 1] == '.');
    if (!relativeStep)
        entryLength = start + withoutTrailingDots(entry + start, last);
    *folderLength = entryLength;
    return entry;
}

// Tries `word` in one folder ("" for where the word itself points).
static int visitIn(const char *dir, size_t dirLength, const char *word, size_t length,
                   const char *pathExt, CandidateVisitor visit, void *context,
                   const CodePage &page)
{
    size_t size = dirLength + 1 + length + strlen(pathExt) + 1;
    char *candidate = (char *)malloc(size);
    if (!candidate)
        return 0;
    size_t base = 0;
    if (dirLength > 0) {
        memcpy(candidate, dir, dirLength);
        base = dirLength;
        if (lastComponentStart(dir, dirLength, 0, page) != dirLength) // no separator at its end
            candidate[base++] = '\\';
    }
    memcpy(candidate + base, word, length);
    base += length;
    int taken = 0;
    if (hasExtension(word, length, page)) {
        candidate[base] = '\0';
        taken = visit(candidate, context);
    }
    for (const char *ext = pathExt; !taken && *ext;) {
        const char *next = strchr(ext, ';');
        size_t extLength = next ? (size_t)(next - ext) : strlen(ext);
        if (extLength > 0) {
            memcpy(candidate + base, ext, extLength);
            candidate[base + extLength] = '\0';
            taken = visit(candidate, context);
        }
        ext += extLength + (next ? 1 : 0);
    }
    free(candidate);
    return taken;
}

int forEachCandidate(const char *word, size_t length, const char *pathValue,
                     const char *pathExtValue, int searchCurrent, CandidateVisitor visit,
                     void *context, const CodePage &page)
{
    const char *pathExt = pathExtValue && *pathExtValue ? pathExtValue : defaultPathExt;
    int byPath = holdsDirectory(word, length, page);
    int taken = 0;
    if (byPath || searchCurrent)
        taken = visitIn("", 0, word, length, pathExt, visit, context, page);
    if (taken || byPath || !pathValue)
        return taken;
    for (const char *entry = pathValue; !taken && *entry;) {
        const char *end = pathEntryEnd(entry);
        size_t folderLength;
        const char *folder = pathEntryFolder(entry, (size_t)(end - entry), &folderLength, page);
        if (folderLength > 0)
            taken = visitIn(folder, folderLength, word, length, pathExt, visit, context, page);
        entry = *end ? end + 1 : end;
    }
    return taken;
}
