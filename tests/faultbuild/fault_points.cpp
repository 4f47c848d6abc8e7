// Fault points for the test build of the front ends: every platform and
// runtime call the programs' own code makes that can fail reaches one of
// these wrappers (the linker's --wrap), which counts it and, when armed,
// ends the process there or makes the call fail.
//
//   ZYL_FAULT=<program>:<call>:<n>:kill        the n-th call ends the process
//   ZYL_FAULT=<program>:<call>:<n>:fail[:<e>]  the n-th call fails, with the
//                                               call's default error or <e>
//   ZYL_FAULT_LIST=<file>                       each call passed appends a
//                                               line "<program>@<depth> <call> <n>"
//
// <program> is the program's name (launcher, Zyl, Zylcmd, Zylscript), or the
// name with "@<depth>", where depth counts the test-build programs above
// this process (each sets ZYL_FAULT_DEPTH for its children), so that a
// program that starts itself again can be armed in its second instance only.
// A kill ends the process with the status an outside TerminateProcess of the
// tests gives (1). This file is compiled with the platform headers' import
// attribute on: its own calls go straight to the system.
#include <windows.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "fault_arming.h"

#ifndef ZYL_FAULT_PROGRAM
#error "ZYL_FAULT_PROGRAM names the program"
#endif

namespace {

// MAX_CALLS bounds the distinct call names countOf can hold, not the number of calls made. The
// wrappers below use 58 names. A name that finds the table full gets number 0, which no accepted
// arming matches, so raise the bound before adding wrappers past it.
enum { KILL_STATUS = 1, MAX_CALLS = 64 };

// valid guards arming: it stays 0 when ZYL_FAULT is unset, too long or refused by
// parseFaultArming, and a refused text may leave some fields filled in. faultPoint tests it before
// it looks at arming.
struct Armed {
    FaultArming arming;
    int valid;
};

int started;  // counting starts with main: the runtime's start-up is not ours
int depth;
Armed armed;
wchar_t listFile[MAX_PATH * 4];
int listing;
// calls[i] and counts[i] belong together for i below callCount. Entries are never removed or
// reordered, so a count runs on until the process ends.
const char *calls[MAX_CALLS];
int counts[MAX_CALLS];
int callCount;

// Runs in the middle of a wrapped call, before the real function does, so it must not disturb what
// the program can observe: a line that cannot be built or written is dropped without a report.
void appendListLine(const char *call, int n)
{
    char line[160];
    int length = snprintf(line, sizeof line, "%s@%d %s %d\n", ZYL_FAULT_PROGRAM, depth, call, n);
    // snprintf returns the length the whole line would need, so 160 or more means it was cut off.
    // Such a line would lack its newline and run into the next one.
    if (length <= 0 || length >= (int)sizeof line)
        return;
    // CreateFileW can change the last error even when it succeeds: OPEN_ALWAYS on an existing file
    // sets ERROR_ALREADY_EXISTS. Without the save, a program asking for the error of its own
    // earlier call would get that one.
    DWORD saved = GetLastError();
    // FILE_APPEND_DATA without FILE_WRITE_DATA puts each write at the current end of the file, and
    // sharing for writing lets a parent and its children list into the same file at once.
    HANDLE file = CreateFileW(listFile, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        // The line goes out in one write with no buffer in the process, so a kill at this very
        // call still leaves its line in the list.
        WriteFile(file, line, (DWORD)length, &written, NULL);
        CloseHandle(file);
    }
    SetLastError(saved);
}

// Reads the three variables once, before the program's own main. It must not run twice in a
// process: the second run would read the depth the first one had raised for the children.
void startCounting(void)
{
    char value[32];
    // The result is 0 for an unset variable and the size needed, terminator included, when the
    // buffer is too small; only a length between the two means that value holds the text.
    DWORD length = GetEnvironmentVariableA("ZYL_FAULT_DEPTH", value, sizeof value);
    depth = length > 0 && length < sizeof value ? atoi(value) : 0;
    snprintf(value, sizeof value, "%d", depth + 1);
    // Changes this process's own environment, which children get by default. Unset gives depth 0
    // here and "1" for a child; that child reads 1 and sets "2" for its own children.
    SetEnvironmentVariableA("ZYL_FAULT_DEPTH", value);

    char text[512];
    length = GetEnvironmentVariableA("ZYL_FAULT", text, sizeof text);
    if (length > 0 && length < sizeof text)
        armed.valid = parseFaultArming(text, &armed.arming);
    // The size is in wide characters, not bytes, so sizeof listFile would overstate it. A path
    // that does not fit turns listing off and is not cut short.
    length = GetEnvironmentVariableW(L"ZYL_FAULT_LIST", listFile, MAX_PATH * 4);
    listing = length > 0 && length < MAX_PATH * 4;
    // Set last, so that a wrapped call made during this set-up is neither counted nor listed.
    started = 1;
}

// Adds one to the count of this name and returns the new value, so the first call of a name is
// number 1. Each name has its own sequence: a malloc between two fopen calls leaves the second
// fopen at 2.
int countOf(const char *call)
{
    // The pointer test is only a short cut. Equal literals in different wrappers need not share an
    // address, so strcmp decides when the pointers differ.
    for (int i = 0; i < callCount; i++)
        if (calls[i] == call || strcmp(calls[i], call) == 0)
            return ++counts[i];
    // Names already in the table go on counting; only a new name is turned away.
    if (callCount == MAX_CALLS)
        return 0;
    // Keeps the pointer, not a copy. The wrappers pass string literals, which live as long as the
    // process; a name built in a local buffer must not be passed.
    calls[callCount] = call;
    counts[callCount] = 1;
    return counts[callCount++];
}

} // namespace

// Nonzero when the call is to fail; *error is then the error to report.
static int faultPoint(const char *call, unsigned long defaultError, unsigned long *error)
{
    // Calls made before __wrap_main has run startCounting go straight through, so the numbers do
    // not depend on what the start-up code does.
    if (!started)
        return 0;
    // The count goes up whether or not the call then fails, so an arming strikes once in a
    // process. With "fopen:2:fail" the first fopen passes, the second fails, and a retry is number
    // 3 and passes.
    int n = countOf(call);
    // Listed before the arming is looked at, so the list also shows the call that is killed or
    // made to fail.
    if (listing)
        appendListLine(call, n);
    // *error is left unset on this path; callers may read it only after a nonzero result.
    if (!armed.valid || !faultArmingNames(&armed.arming, ZYL_FAULT_PROGRAM, depth, call, n))
        return 0;
    // The process ends before the real function is run, so the armed call itself has no effect: a
    // kill at DeleteFileA leaves the file in place.
    if (armed.arming.action == FAULT_KILL)
        TerminateProcess(GetCurrentProcess(), KILL_STATUS);
    *error = armed.arming.hasError ? armed.arming.error : defaultError;
    // The caller must now return the failure without running the real function. Because hasError
    // is tested, and not the error's value, "fail:0" reports 0 and not the default.
    return 1;
}

// A platform call: fails with its documented value and a last error.
#define WIN_POINT(name, failValue, defaultError)                                                  \
    do {                                                                                         \
        unsigned long error_;                                                                    \
        if (faultPoint(#name, defaultError, &error_)) {                                          \
            SetLastError(error_);                                                                \
            return failValue;                                                                    \
        }                                                                                        \
    } while (0)

// A runtime call: fails with its documented value and errno.
#define CRT_POINT(name, failValue, defaultError)                                                  \
    do {                                                                                         \
        unsigned long error_;                                                                    \
        if (faultPoint(#name, defaultError, &error_)) {                                          \
            errno = (int)error_;                                                                 \
            return failValue;                                                                    \
        }                                                                                        \
    } while (0)

// A call whose failure has no documented form: a kill point only.
#define KILL_POINT(name)                                                                          \
    do {                                                                                         \
        unsigned long error_;                                                                    \
        faultPoint(#name, 0, &error_);                                                           \
    } while (0)

extern "C" {

int __real_main(int argc, char **argv);
// With the linker's --wrap for main, the start-up code's reference to main lands here and
// __real_main is the program's own. The other __wrap_ and __real_ pairs work the same way.
int __wrap_main(int argc, char **argv)
{
    // Has to come first: the program may start a child at once, and that child needs the raised
    // depth in its environment.
    startCounting();
    return __real_main(argc, argv);
}

// Declares __real_<name> and defines __wrap_<name> over it.
#define WRAP(ret, name, params, args, point)                                                      \
    ret WINAPI __real_##name params;                                                             \
    ret WINAPI __wrap_##name params                                                              \
    {                                                                                            \
        point;                                                                                   \
        return __real_##name args;                                                               \
    }

// Files.
WRAP(HANDLE, CreateFileA,
     (LPCSTR a, DWORD b, DWORD c, LPSECURITY_ATTRIBUTES d, DWORD e, DWORD f, HANDLE g),
     (a, b, c, d, e, f, g), WIN_POINT(CreateFileA, INVALID_HANDLE_VALUE, ERROR_ACCESS_DENIED))
WRAP(BOOL, DeleteFileA, (LPCSTR a), (a), WIN_POINT(DeleteFileA, FALSE, ERROR_ACCESS_DENIED))
WRAP(DWORD, GetFileAttributesA, (LPCSTR a), (a),
     WIN_POINT(GetFileAttributesA, INVALID_FILE_ATTRIBUTES, ERROR_ACCESS_DENIED))
WRAP(BOOL, GetFileInformationByHandle, (HANDLE a, LPBY_HANDLE_FILE_INFORMATION b), (a, b),
     WIN_POINT(GetFileInformationByHandle, FALSE, ERROR_ACCESS_DENIED))
WRAP(DWORD, GetFileType, (HANDLE a), (a),
     WIN_POINT(GetFileType, FILE_TYPE_UNKNOWN, ERROR_INVALID_HANDLE))
WRAP(DWORD, GetFullPathNameW, (LPCWSTR a, DWORD b, LPWSTR c, LPWSTR *d), (a, b, c, d),
     WIN_POINT(GetFullPathNameW, 0, ERROR_NOT_ENOUGH_MEMORY))
WRAP(DWORD, GetShortPathNameA, (LPCSTR a, LPSTR b, DWORD c), (a, b, c),
     WIN_POINT(GetShortPathNameA, 0, ERROR_ACCESS_DENIED))
WRAP(DWORD, GetCurrentDirectoryW, (DWORD a, LPWSTR b), (a, b),
     WIN_POINT(GetCurrentDirectoryW, 0, ERROR_NOT_ENOUGH_MEMORY))
WRAP(UINT, GetSystemDirectoryA, (LPSTR a, UINT b), (a, b),
     WIN_POINT(GetSystemDirectoryA, 0, ERROR_NOT_ENOUGH_MEMORY))
WRAP(BOOL, SetEndOfFile, (HANDLE a), (a), WIN_POINT(SetEndOfFile, FALSE, ERROR_ACCESS_DENIED))
WRAP(BOOL, SetFilePointerEx, (HANDLE a, LARGE_INTEGER b, PLARGE_INTEGER c, DWORD d),
     (a, b, c, d), WIN_POINT(SetFilePointerEx, FALSE, ERROR_INVALID_HANDLE))

// Processes, threads, jobs, attribute lists, handles.
WRAP(BOOL, CreateProcessA,
     (LPCSTR a, LPSTR b, LPSECURITY_ATTRIBUTES c, LPSECURITY_ATTRIBUTES d, BOOL e, DWORD f,
      LPVOID g, LPCSTR h, LPSTARTUPINFOA i, LPPROCESS_INFORMATION j),
     (a, b, c, d, e, f, g, h, i, j), WIN_POINT(CreateProcessA, FALSE, ERROR_ACCESS_DENIED))
WRAP(DWORD, ResumeThread, (HANDLE a), (a),
     WIN_POINT(ResumeThread, (DWORD)-1, ERROR_INVALID_HANDLE))
WRAP(BOOL, TerminateProcess, (HANDLE a, UINT b), (a, b),
     WIN_POINT(TerminateProcess, FALSE, ERROR_ACCESS_DENIED))
WRAP(DWORD, WaitForSingleObject, (HANDLE a, DWORD b), (a, b),
     WIN_POINT(WaitForSingleObject, WAIT_FAILED, ERROR_INVALID_HANDLE))
WRAP(BOOL, GetExitCodeProcess, (HANDLE a, LPDWORD b), (a, b),
     WIN_POINT(GetExitCodeProcess, FALSE, ERROR_INVALID_HANDLE))
WRAP(HANDLE, CreateJobObjectA, (LPSECURITY_ATTRIBUTES a, LPCSTR b), (a, b),
     WIN_POINT(CreateJobObjectA, NULL, ERROR_NOT_ENOUGH_MEMORY))
WRAP(BOOL, AssignProcessToJobObject, (HANDLE a, HANDLE b), (a, b),
     WIN_POINT(AssignProcessToJobObject, FALSE, ERROR_ACCESS_DENIED))
WRAP(BOOL, SetInformationJobObject, (HANDLE a, JOBOBJECTINFOCLASS b, LPVOID c, DWORD d),
     (a, b, c, d), WIN_POINT(SetInformationJobObject, FALSE, ERROR_ACCESS_DENIED))
WRAP(BOOL, QueryInformationJobObject,
     (HANDLE a, JOBOBJECTINFOCLASS b, LPVOID c, DWORD d, LPDWORD e), (a, b, c, d, e),
     WIN_POINT(QueryInformationJobObject, FALSE, ERROR_ACCESS_DENIED))
WRAP(BOOL, InitializeProcThreadAttributeList,
     (LPPROC_THREAD_ATTRIBUTE_LIST a, DWORD b, DWORD c, PSIZE_T d), (a, b, c, d),
     WIN_POINT(InitializeProcThreadAttributeList, FALSE, ERROR_NOT_ENOUGH_MEMORY))
WRAP(BOOL, UpdateProcThreadAttribute,
     (LPPROC_THREAD_ATTRIBUTE_LIST a, DWORD b, DWORD_PTR c, PVOID d, SIZE_T e, PVOID f,
      PSIZE_T g),
     (a, b, c, d, e, f, g), WIN_POINT(UpdateProcThreadAttribute, FALSE, ERROR_INVALID_PARAMETER))
WRAP(void, DeleteProcThreadAttributeList, (LPPROC_THREAD_ATTRIBUTE_LIST a), (a),
     KILL_POINT(DeleteProcThreadAttributeList))
WRAP(BOOL, CloseHandle, (HANDLE a), (a), WIN_POINT(CloseHandle, FALSE, ERROR_INVALID_HANDLE))
WRAP(BOOL, DuplicateHandle,
     (HANDLE a, HANDLE b, HANDLE c, LPHANDLE d, DWORD e, BOOL f, DWORD g),
     (a, b, c, d, e, f, g), WIN_POINT(DuplicateHandle, FALSE, ERROR_NOT_ENOUGH_MEMORY))
WRAP(BOOL, GetHandleInformation, (HANDLE a, LPDWORD b), (a, b),
     WIN_POINT(GetHandleInformation, FALSE, ERROR_INVALID_HANDLE))
WRAP(BOOL, SetHandleInformation, (HANDLE a, DWORD b, DWORD c), (a, b, c),
     WIN_POINT(SetHandleInformation, FALSE, ERROR_INVALID_HANDLE))
WRAP(HANDLE, GetStdHandle, (DWORD a), (a),
     WIN_POINT(GetStdHandle, INVALID_HANDLE_VALUE, ERROR_INVALID_HANDLE))
WRAP(HLOCAL, LocalFree, (HLOCAL a), (a), WIN_POINT(LocalFree, a, ERROR_INVALID_HANDLE))

// Environment, modules, text.
WRAP(DWORD, GetEnvironmentVariableW, (LPCWSTR a, LPWSTR b, DWORD c), (a, b, c),
     WIN_POINT(GetEnvironmentVariableW, 0, ERROR_NOT_ENOUGH_MEMORY))
WRAP(DWORD, GetModuleFileNameW, (HMODULE a, LPWSTR b, DWORD c), (a, b, c),
     WIN_POINT(GetModuleFileNameW, 0, ERROR_NOT_ENOUGH_MEMORY))
WRAP(HMODULE, LoadLibraryA, (LPCSTR a), (a), WIN_POINT(LoadLibraryA, NULL, ERROR_MOD_NOT_FOUND))
WRAP(int, MultiByteToWideChar, (UINT a, DWORD b, LPCCH c, int d, LPWSTR e, int f),
     (a, b, c, d, e, f), WIN_POINT(MultiByteToWideChar, 0, ERROR_NO_UNICODE_TRANSLATION))
WRAP(int, WideCharToMultiByte,
     (UINT a, DWORD b, LPCWCH c, int d, LPSTR e, int f, LPCCH g, LPBOOL h),
     (a, b, c, d, e, f, g, h), WIN_POINT(WideCharToMultiByte, 0, ERROR_NO_UNICODE_TRANSLATION))

// Console.
WRAP(BOOL, SetConsoleCtrlHandler, (PHANDLER_ROUTINE a, BOOL b), (a, b),
     WIN_POINT(SetConsoleCtrlHandler, FALSE, ERROR_INVALID_HANDLE))
WRAP(BOOL, FlushConsoleInputBuffer, (HANDLE a), (a),
     WIN_POINT(FlushConsoleInputBuffer, FALSE, ERROR_INVALID_HANDLE))
WRAP(UINT, GetConsoleCP, (void), (), WIN_POINT(GetConsoleCP, 0, ERROR_INVALID_HANDLE))
WRAP(UINT, GetConsoleOutputCP, (void), (), WIN_POINT(GetConsoleOutputCP, 0, ERROR_INVALID_HANDLE))
WRAP(BOOL, SetConsoleCP, (UINT a), (a), WIN_POINT(SetConsoleCP, FALSE, ERROR_INVALID_HANDLE))
WRAP(BOOL, SetConsoleOutputCP, (UINT a), (a),
     WIN_POINT(SetConsoleOutputCP, FALSE, ERROR_INVALID_HANDLE))
WRAP(BOOL, SetConsoleTitleA, (LPCSTR a), (a),
     WIN_POINT(SetConsoleTitleA, FALSE, ERROR_INVALID_HANDLE))

#undef WRAP

// The runtime's calls, which keep their own calling convention.
#define CRT_WRAP(ret, name, params, args, point)                                                  \
    ret __cdecl __real_##name params;                                                            \
    ret __cdecl __wrap_##name params                                                             \
    {                                                                                            \
        point;                                                                                   \
        return __real_##name args;                                                               \
    }

CRT_WRAP(void *, malloc, (size_t a), (a), CRT_POINT(malloc, NULL, ENOMEM))
CRT_WRAP(void *, realloc, (void *a, size_t b), (a, b), CRT_POINT(realloc, NULL, ENOMEM))
CRT_WRAP(void *, calloc, (size_t a, size_t b), (a, b), CRT_POINT(calloc, NULL, ENOMEM))
CRT_WRAP(char *, strdup, (const char *a), (a), CRT_POINT(strdup, NULL, ENOMEM))
CRT_WRAP(char *, _strdup, (const char *a), (a), CRT_POINT(_strdup, NULL, ENOMEM))
CRT_WRAP(FILE *, fopen, (const char *a, const char *b), (a, b), CRT_POINT(fopen, NULL, EACCES))
CRT_WRAP(int, fclose, (FILE * a), (a), CRT_POINT(fclose, EOF, EIO))
CRT_WRAP(int, _putenv, (const char *a), (a), CRT_POINT(_putenv, -1, ENOMEM))
CRT_WRAP(int, _wputenv, (const wchar_t *a), (a), CRT_POINT(_wputenv, -1, ENOMEM))
CRT_WRAP(int, _stat64, (const char *a, struct _stat64 *b), (a, b),
         CRT_POINT(_stat64, -1, EACCES))

// A read that fails leaves the stream's error flag set, as a real one does.
char *__cdecl __real_fgets(char *a, int b, FILE *c);
// Written out by hand because CRT_POINT sets only errno and has no access to the stream. On an
// armed failure the buffer is left as it was and nothing is taken from the stream.
char *__cdecl __wrap_fgets(char *a, int b, FILE *c)
{
    unsigned long error;
    if (faultPoint("fgets", EIO, &error)) {
        errno = (int)error;
        // fgets returns NULL at the end of the file as well. Without this flag ferror would report
        // no error, and the caller could take the failed read for a normal end.
        c->_flag |= _IOERR;
        return NULL;
    }
    return __real_fgets(a, b, c);
}

#undef CRT_WRAP

// The calls reached through GetProcAddress: it hands back a wrapper of its
// own for each, over the function it found.
typedef LPWSTR *(WINAPI *SplitFunction)(LPCWSTR, int *);
// GetProcAddress returns an untyped pointer, so the compiler cannot check these types against the
// real functions. Parameters, result and WINAPI must match the exports, or calls through them pass
// their arguments wrongly.
typedef LONG(WINAPI *RegistryReadFunction)(HKEY, LPCWSTR, LPCWSTR, DWORD, LPDWORD, PVOID,
                                           LPDWORD);
typedef int(WINAPI *MessageBoxFunction)(HWND, LPCSTR, LPCSTR, UINT);
typedef HRESULT(WINAPI *KnownFolderFunction)(const GUID &, DWORD, HANDLE, PWSTR *);
typedef void(WINAPI *TaskMemFreeFunction)(LPVOID);

// Each pointer is set by __wrap_GetProcAddress before it hands out the matching wrapper, so a
// wrapper got that way never finds it null. There is one slot per function name, and a later
// lookup of the same name overwrites it.
static SplitFunction realSplit;
static RegistryReadFunction realRegistryRead;
static MessageBoxFunction realMessageBox;
static KnownFolderFunction realKnownFolder;
static TaskMemFreeFunction realTaskMemFree;

// Counted and armed under the exported name, CommandLineToArgvW, not under the name of this
// function. An armed failure returns NULL and leaves the argument count behind b unwritten.
static LPWSTR *WINAPI splitPoint(LPCWSTR a, int *b)
{
    WIN_POINT(CommandLineToArgvW, NULL, ERROR_NOT_ENOUGH_MEMORY);
    return realSplit(a, b);
}

// The registry's calls return their error rather than set it.
static LONG WINAPI registryReadPoint(HKEY a, LPCWSTR b, LPCWSTR c, DWORD d, LPDWORD e, PVOID f,
                                     LPDWORD g)
{
    unsigned long error;
    // The error is the return value here, so "RegGetValueW:1:fail:2" makes the first read return
    // 2, ERROR_FILE_NOT_FOUND, as for a missing value. The output parameters and the last error
    // stay untouched.
    if (faultPoint("RegGetValueW", ERROR_ACCESS_DENIED, &error))
        return (LONG)error;
    return realRegistryRead(a, b, c, d, e, f, g);
}

// An armed failure returns 0, which is no button's value, and shows no box, so a test run does not
// stop to wait for an answer at that call.
static int WINAPI messageBoxPoint(HWND a, LPCSTR b, LPCSTR c, UINT d)
{
    WIN_POINT(MessageBoxA, 0, ERROR_NOT_ENOUGH_MEMORY);
    return realMessageBox(a, b, c, d);
}

// The result is an HRESULT, so the last error plays no part and WIN_POINT does not fit. The path
// pointer is cleared on failure, so that a caller who frees it in every case passes null and not a
// stray value.
static HRESULT WINAPI knownFolderPoint(const GUID & a, DWORD b, HANDLE c, PWSTR *d)
{
    unsigned long error;
    // An error given in the arming goes out as the HRESULT itself and needs the top bit set to
    // count as a failure: 0x80070005 does, while a plain 5 would pass a SUCCEEDED test with a null
    // path.
    if (faultPoint("SHGetKnownFolderPath", (unsigned long)E_FAIL, &error)) {
        *d = NULL;
        return (HRESULT)error;
    }
    return realKnownFolder(a, b, c, d);
}

// CoTaskMemFree returns nothing, so a "fail" arming changes nothing here: faultPoint's result is
// ignored and the memory is released as usual. Only "kill" has an effect.
static void WINAPI taskMemFreePoint(LPVOID a)
{
    KILL_POINT(CoTaskMemFree);
    realTaskMemFree(a);
}

FARPROC WINAPI __real_GetProcAddress(HMODULE a, LPCSTR b);
// The linker's --wrap cannot catch calls made through a pointer found at run time, so this lookup
// puts the wrapper in their place. Another function reached this way needs a type, a real pointer,
// a wrapper and a REACHED line.
FARPROC WINAPI __wrap_GetProcAddress(HMODULE a, LPCSTR b)
{
    // The lookup is a point of its own, with one count for all names asked for:
    // "GetProcAddress:3:fail" strikes the third lookup, whichever function it is for.
    WIN_POINT(GetProcAddress, NULL, ERROR_PROC_NOT_FOUND);
    FARPROC found = __real_GetProcAddress(a, b);
    // A function that is not there stays absent, so the program takes its own path for that. A
    // lookup by ordinal carries a small number in b instead of a string, and strcmp would read
    // from that number as an address.
    if (!found || IS_INTRESOURCE(b))
        return found;
    // Through void (*)(void): the one cast between function types that
    // the compiler takes without a warning.
#define REACHED(text, real, type, point)                                                          \
    if (strcmp(b, text) == 0) {                                                                  \
        real = (type)(void (*)(void))found;                                                      \
        return (FARPROC)(void (*)(void))point;                                                   \
    }
    // Only the name is compared, not the module. Each match stores the found function before
    // returning the wrapper; a name that matches none gets the real pointer back, and calls
    // through it are not counted.
    REACHED("CommandLineToArgvW", realSplit, SplitFunction, splitPoint)
    REACHED("RegGetValueW", realRegistryRead, RegistryReadFunction, registryReadPoint)
    REACHED("MessageBoxA", realMessageBox, MessageBoxFunction, messageBoxPoint)
    REACHED("SHGetKnownFolderPath", realKnownFolder, KnownFolderFunction, knownFolderPoint)
    REACHED("CoTaskMemFree", realTaskMemFree, TaskMemFreeFunction, taskMemFreePoint)
#undef REACHED
    return found;
}

} // extern "C"
