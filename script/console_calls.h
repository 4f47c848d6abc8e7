// The console work of the start-up: UTF-8 code pages restored at exit, the
// flush of pending input and the title. The platform calls go through a table
// so their order can be followed where no console exists.
#ifndef ZYL_SCRIPT_CONSOLE_CALLS_H
#define ZYL_SCRIPT_CONSOLE_CALLS_H

#include <windows.h>

struct ConsoleCalls {
    UINT(WINAPI *getACP)(void);
    UINT(WINAPI *getConsoleCP)(void);
    UINT(WINAPI *getConsoleOutputCP)(void);
    BOOL(WINAPI *setConsoleCP)(UINT codePage);
    BOOL(WINAPI *setConsoleOutputCP)(UINT codePage);
    int (*atExit)(void (*handler)(void));
    int (*isATTY)(int descriptor);
    HANDLE(WINAPI *getStdHandle)(DWORD which);
    BOOL(WINAPI *flushConsoleInputBuffer)(HANDLE input);
    BOOL(WINAPI *setConsoleTitle)(LPCSTR title);
};

extern const ConsoleCalls platformConsoleCalls;
// The table in use; tests point it elsewhere.
extern const ConsoleCalls *consoleCalls;

// Under a UTF-8 process code page: registers the restore, saves the console
// code pages and sets both to UTF-8. Otherwise does nothing.
void useUtf8Console(void);
// Puts back the saved input, then output code page; a saved 0 is skipped.
void restoreConsoleCodePages(void);
// Discards keystrokes typed ahead when standard input is a character device.
void flushPendingConsoleInput(void);
void showFrontEndTitle(void);

#endif
