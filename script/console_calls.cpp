#include "console_calls.h"

#include <io.h>
#include <stdlib.h>

static int runtimeAtExit(void (*handler)(void))
{
    return atexit(handler);
}

static int runtimeIsATTY(int descriptor)
{
    return _isatty(descriptor);
}

const ConsoleCalls platformConsoleCalls = {
    GetACP,
    GetConsoleCP,
    GetConsoleOutputCP,
    SetConsoleCP,
    SetConsoleOutputCP,
    runtimeAtExit,
    runtimeIsATTY,
    GetStdHandle,
    FlushConsoleInputBuffer,
    SetConsoleTitleA,
};

const ConsoleCalls *consoleCalls = &platformConsoleCalls;

// 0: nothing to restore (not saved, or the query failed without a console).
static UINT savedInputCodePage;
static UINT savedOutputCodePage;

void useUtf8Console(void)
{
    if (consoleCalls->getACP() != CP_UTF8)
        return;
    // Registered first, so every later exit restores, a failed version
    // check included.
    consoleCalls->atExit(restoreConsoleCodePages);
    savedInputCodePage = consoleCalls->getConsoleCP();
    savedOutputCodePage = consoleCalls->getConsoleOutputCP();
    consoleCalls->setConsoleOutputCP(CP_UTF8);
    consoleCalls->setConsoleCP(CP_UTF8);
}

void restoreConsoleCodePages(void)
{
    if (savedInputCodePage != 0)
        consoleCalls->setConsoleCP(savedInputCodePage);
    if (savedOutputCodePage != 0)
        consoleCalls->setConsoleOutputCP(savedOutputCodePage);
}

void flushPendingConsoleInput(void)
{
    if (consoleCalls->isATTY(0))
        consoleCalls->flushConsoleInputBuffer(consoleCalls->getStdHandle(STD_INPUT_HANDLE));
}

void showFrontEndTitle(void)
{
    consoleCalls->setConsoleTitle("Zylterm");
}
