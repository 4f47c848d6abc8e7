#include "exact_text.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "bounded_text.h"
#include "frontend.h"
#include "path_text.h"
#include "statuses.h"

size_t escapeWideArgument(const wchar_t *argument, char *buffer, size_t size)
{
    size_t length = 0;
    for (const wchar_t *p = argument; *p; p++) {
        unsigned unit = (unsigned)*p & 0xFFFF;
        char piece[7];
        size_t n = 0;
        if (unit >= 0x20 && unit < 0x7F) {
            piece[n++] = (char)unit;
        } else {
            piece[n++] = '\\';
            piece[n++] = 'u';
            for (int shift = 12; shift >= 0; shift -= 4)
                piece[n++] = hexDigit(unit >> shift);
        }
        putBounded(buffer, size, &length, piece, n);
    }
    endBounded(buffer, size, length);
    return length;
}

static int isSurrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

void composeInexactMessage(char *buffer, size_t size, int index, const wchar_t *argument,
                           size_t badUnit, unsigned codePage)
{
    if (index < 0) {
        snprintf(buffer, size, "command not run: the command line cannot be read exactly in "
                               "code page %u\n", codePage);
        return;
    }
    char shown[512];
    size_t shownLength = escapeWideArgument(argument, shown, sizeof shown);
    const char *cut = shownLength >= sizeof shown ? "..." : "";
    char what[64];
    if (index == 0)
        snprintf(what, sizeof what, "the program's own name");
    else
        snprintf(what, sizeof what, "argument %d", index);
    unsigned unit = (unsigned)argument[badUnit] & 0xFFFF;
    char why[96];
    if (isSurrogate(unit))
        snprintf(why, sizeof why, "U+%04X is a lone surrogate, which no code page holds", unit);
    else
        snprintf(why, sizeof why, "U+%04X has no exact form in code page %u and would be replaced",
                 unit, codePage);
    snprintf(buffer, size, "command not run: %s (%s%s) cannot be read exactly: %s\n", what,
             shown, cut, why);
}

// ---------------------------------------------------------------------------
// The command line

// Whether `length` units of `wide` convert exactly, as narrowFromWide has it.
static int convertsExactly(const wchar_t *wide, int length)
{
    char *narrow = narrowFromWide(wide, length);
    free(narrow);
    return narrow != NULL;
}

// The first unit of `argument` that has no exact form (a surrogate pair is
// taken whole), or -1.
static long firstInexactUnit(const wchar_t *argument)
{
    for (long i = 0; argument[i];) {
        unsigned unit = (unsigned)argument[i];
        int n = unit >= 0xD800 && unit <= 0xDBFF && argument[i + 1] >= 0xDC00
                && argument[i + 1] <= 0xDFFF ? 2 : 1;
        if (!convertsExactly(argument + i, n))
            return i;
        i += n;
    }
    return -1;
}

typedef LPWSTR *(WINAPI *SplitFunction)(LPCWSTR, int *);

// Splits the wide line by the platform's own rules (shell32, loaded only on
// this path) and names the first argument that cannot be read exactly.
static void reportInexactLine(const wchar_t *line)
{
    char message[1024];
    HMODULE shell = LoadLibraryA("shell32.dll");
    SplitFunction split =
        shell ? (SplitFunction)(void (*)(void))GetProcAddress(shell, "CommandLineToArgvW") : NULL;
    int count = 0;
    wchar_t **arguments = split ? split(line, &count) : NULL;
    int index = -1;
    long badUnit = -1;
    for (int i = 0; arguments && i < count && index < 0; i++) {
        badUnit = firstInexactUnit(arguments[i]);
        if (badUnit >= 0)
            index = i;
    }
    composeInexactMessage(message, sizeof message, index, index >= 0 ? arguments[index] : L"",
                          index >= 0 ? (size_t)badUnit : 0, GetACP());
    fputs(message, stderr);
    if (arguments)
        LocalFree(arguments);
}

int refuseInexactCommandLine(void)
{
    const wchar_t *wide = GetCommandLineW();
    const char *narrow = GetCommandLineA();
    char *exact = narrowFromWide(wide, (int)wcslen(wide));
    int same = exact && narrow && strcmp(exact, narrow) == 0;
    free(exact);
    if (same)
        return 0;
    reportInexactLine(wide);
    return STATUS_USAGE_ERROR;
}

// ---------------------------------------------------------------------------
// Variables

// The wide value of `name`, or null when unset. GetEnvironmentVariableW with
// too small a buffer gives the size needed with the terminator, into a large
// enough one the length without it; 0 for an empty value and for an unset
// one, told apart by ERROR_ENVVAR_NOT_FOUND.
wchar_t *wideVariable(const wchar_t *name)
{
    DWORD size = 1;
    for (int tries = 0; tries < 4; tries++) {
        wchar_t *value = (wchar_t *)malloc(sizeof(wchar_t) * size);
        if (!value)
            fatalError(MESSAGE_ALLOCATION);
        SetLastError(ERROR_SUCCESS);
        DWORD length = GetEnvironmentVariableW(name, value, size);
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
            free(value);
            return NULL;
        }
        if (length < size) {
            value[length] = L'\0';
            return value;
        }
        free(value);
        size = length;
    }
    return NULL;
}

// GetCurrentDirectoryW with no buffer gives the size needed, terminator
// included; into a buffer it gives the length copied, or again the size
// needed when the buffer is too small (the folder changed in between), 0 on
// failure. Only a count below the size fitted.
wchar_t *wideCurrentFolder(const char *noStorage)
{
    DWORD size = GetCurrentDirectoryW(0, NULL);
    for (int tries = 0; size > 0 && tries < 3; tries++) {
        wchar_t *folder = (wchar_t *)malloc(sizeof(wchar_t) * size);
        if (!folder)
            fatalError(noStorage);
        DWORD length = GetCurrentDirectoryW(size, folder);
        if (length > 0 && length < size)
            return folder;
        free(folder);
        size = length;
    }
    return NULL;
}

// The runtime's view decides whether a variable is set (its own rules of
// which names are one variable stay what they are); its narrow value is
// taken only when it is exactly the platform's wide one, strictly converted.
char *exactVariable(const char *name)
{
    const char *narrow = getenv(name);
    wchar_t *wideName = narrow ? wideFromNarrow(name) : NULL;
    wchar_t *value = wideName ? wideVariable(wideName) : NULL;
    free(wideName);
    char *exact = value ? narrowFromWide(value, (int)wcslen(value)) : NULL;
    free(value);
    if (exact && strcmp(exact, narrow) != 0) {
        free(exact);
        exact = NULL;
    }
    return exact;
}

int variableIsSet(const char *name)
{
    return getenv(name) != NULL;
}

char *readablePath(void)
{
    wchar_t *path = getenv("PATH") ? wideVariable(L"PATH") : NULL;
    if (!path)
        return NULL;
    // No entry grows in conversion beyond 3 bytes a unit.
    size_t capacity = wcslen(path) * 3 + 1;
    char *joined = (char *)malloc(capacity);
    if (!joined)
        fatalError(MESSAGE_ALLOCATION);
    size_t length = 0;
    for (const wchar_t *entry = path;;) {
        const wchar_t *end = pathEntryEnd(entry);
        char *narrow = narrowFromWide(entry, (int)(end - entry));
        if (narrow && (end > entry)) {
            size_t n = strlen(narrow);
            if (length > 0)
                joined[length++] = ';';
            memcpy(joined + length, narrow, n);
            length += n;
        }
        free(narrow);
        if (!*end)
            break;
        entry = end + 1;
    }
    joined[length] = '\0';
    free(path);
    return joined;
}
