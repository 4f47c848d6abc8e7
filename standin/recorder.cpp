// A stand-in for the programs the front ends start. It records what reached
// it as one JSON line (its raw command line, its argv as the C runtime split
// it, its environment, its current directory and what its standard handles
// are) and ends with the status the test chose.
//
//   ZYL_STANDIN_LOG     file to append the record to (standard output if unset)
//   ZYL_STANDIN_STATUS  exit status, decimal or 0x hex (default 0)
//   ZYL_STANDIN_STDOUT  text to write to standard output after recording
//   ZYL_STANDIN_STDERR  text to write to standard error after recording
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include <windows.h>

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
        // Entries such as "=C:=C:\dir" start with '=': their name runs to the
        // second '='.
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

static std::string modulePath(void)
{
    wchar_t path[32768];
    DWORD length = GetModuleFileNameW(NULL, path, 32768);
    path[length < 32768 ? length : 32767] = L'\0';
    return toUtf8(path);
}

static std::string currentDirectory(void)
{
    wchar_t dir[32768];
    DWORD length = GetCurrentDirectoryW(32768, dir);
    dir[length < 32768 ? length : 0] = L'\0';
    return toUtf8(dir);
}

static void writeVariableText(const wchar_t *name, FILE *stream)
{
    const wchar_t *text = _wgetenv(name);
    if (text && *text) {
        fputs(toUtf8(text).c_str(), stream);
        fflush(stream);
    }
}

int main(int argc, char **argv)
{
    std::string module = modulePath();
    size_t slash = module.find_last_of("\\/");
    std::string record = "{\"program\":" + jsonString(module.substr(slash + 1));
    record += ",\"module\":" + jsonString(module);
    record += ",\"commandLine\":" + jsonString(toUtf8(GetCommandLineW()));
    record += ",\"codePage\":" + std::to_string(GetACP());
    record += ",\"argv\":[";
    for (int i = 0; i < argc; i++)
        record += (i ? "," : "") + jsonString(argv[i]);
    record += "],\"cwd\":" + jsonString(currentDirectory());
    record += ",\"stdin\":\"" + std::string(handleKind(STD_INPUT_HANDLE)) + "\"";
    record += ",\"stdout\":\"" + std::string(handleKind(STD_OUTPUT_HANDLE)) + "\"";
    record += ",\"stderr\":\"" + std::string(handleKind(STD_ERROR_HANDLE)) + "\"";
    record += ",\"pid\":" + std::to_string(GetCurrentProcessId());
    record += ",\"environment\":" + environmentJson() + "}";
    appendRecord(L"ZYL_STANDIN_LOG", record);

    if (argc == 2 && strcmp(argv[1], "--help") == 0)
        fputs("Usage: Zylterm [options] (stand-in help)\n", stdout);
    writeVariableText(L"ZYL_STANDIN_STDOUT", stdout);
    writeVariableText(L"ZYL_STANDIN_STDERR", stderr);
    fflush(NULL);
    ExitProcess(numberFromVariable(L"ZYL_STANDIN_STATUS", 0));
}
