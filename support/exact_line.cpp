#include "exact_text.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "failure_report.h"
#include "inexact_message.h"
#include "narrow_text.h"
#include "statuses.h"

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
// this path) and names the first argument that cannot be read exactly;
// returns the refusal's status.
static int reportInexactLine(const wchar_t *line)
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
    if (arguments)
        LocalFree(arguments);
    return reportFailureLine(FAILURE_NOT_RUN, message, 0);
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
    return reportInexactLine(wide);
}
