// A stand-in for the console adapter winpty.exe. It records what reached it,
// as the recorder does, then answers "--version" with status 0 or runs its
// first argument with the others and ends with that program's status.
#include <stdio.h>
#include <string.h>

#include <string>

#include <windows.h>
#include <shellapi.h>

#include "json_out.h"

static const char *handleKind(DWORD which)
{
    HANDLE handle = GetStdHandle(which);
    if (handle == NULL || handle == INVALID_HANDLE_VALUE)
        return "none";
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode))
        return "console";
    switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: return "pipe";
    case FILE_TYPE_DISK: return "file";
    case FILE_TYPE_CHAR: return "char";
    default: return "unknown";
    }
}

static std::string environmentJson(void)
{
    std::string out = "{";
    wchar_t *block = GetEnvironmentStringsW();
    bool first = true;
    for (wchar_t *entry = block; *entry; entry += wcslen(entry) + 1) {
        wchar_t *equals = wcschr(entry + 1, L'=');
        if (!equals)
            continue;
        std::wstring name(entry, (size_t)(equals - entry));
        out += first ? "" : ",";
        out += jsonString(toUtf8(name.c_str())) + ":" + jsonString(toUtf8(equals + 1));
        first = false;
    }
    FreeEnvironmentStringsW(block);
    return out + "}";
}

static void recordSelf(int argc, char **argv)
{
    wchar_t path[32768];
    DWORD length = GetModuleFileNameW(NULL, path, 32768);
    path[length < 32768 ? length : 32767] = L'\0';
    std::string module = toUtf8(path);
    wchar_t dir[32768];
    length = GetCurrentDirectoryW(32768, dir);
    dir[length < 32768 ? length : 0] = L'\0';

    std::string record = "{\"program\":" + jsonString(module.substr(module.find_last_of("\\/") + 1));
    record += ",\"module\":" + jsonString(module);
    record += ",\"commandLine\":" + jsonString(toUtf8(GetCommandLineW()));
    record += ",\"codePage\":" + std::to_string(GetACP());
    record += ",\"argv\":[";
    for (int i = 0; i < argc; i++)
        record += (i ? "," : "") + jsonString(argv[i]);
    record += "],\"cwd\":" + jsonString(toUtf8(dir));
    record += ",\"stdin\":\"" + std::string(handleKind(STD_INPUT_HANDLE)) + "\"";
    record += ",\"stdout\":\"" + std::string(handleKind(STD_OUTPUT_HANDLE)) + "\"";
    record += ",\"stderr\":\"" + std::string(handleKind(STD_ERROR_HANDLE)) + "\"";
    record += ",\"pid\":" + std::to_string(GetCurrentProcessId());
    record += ",\"environment\":" + environmentJson() + "}";
    appendRecord(L"ZYL_STANDIN_LOG", record);
}

// The Windows quoting of one argument, so the child gets it back unchanged.
static void appendQuotedWide(std::wstring &line, const wchar_t *arg)
{
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t *p = arg; *p; p++) {
        if (*p == L'\\') {
            backslashes++;
            continue;
        }
        line.append(*p == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        line += *p;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

int main(int argc, char **argv)
{
    recordSelf(argc, argv);
    if (argc >= 2 && strcmp(argv[1], "--version") == 0)
        return 0;
    if (argc < 2) {
        fputs("winpty stand-in: no program to run\n", stderr);
        return 1;
    }

    int wideCount = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    std::wstring line;
    for (int i = 1; wide && i < wideCount; i++) {
        if (i > 1)
            line += L' ';
        appendQuotedWide(line, wide[i]);
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    if (!wide || !CreateProcessW(NULL, &line[0], NULL, NULL, TRUE, 0, NULL, NULL, &startup, &child)) {
        fprintf(stderr, "winpty stand-in: cannot start %s\n", argv[1]);
        return 1;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    return (int)status;
}
