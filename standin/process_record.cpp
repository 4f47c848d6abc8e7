#include "process_record.h"

#include <stdint.h>
#include <stdlib.h>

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

// What the handle of the value in ZYL_STANDIN_HELD_HANDLE (decimal) is in
// this process: the path of the file it has open, "pipe" for a pipe, or
// null when it is neither here.
static std::string heldHandleJson(const wchar_t *value)
{
    HANDLE handle = (HANDLE)(uintptr_t)wcstoull(value, NULL, 10);
    wchar_t path[32768];
    if (GetFileType(handle) == FILE_TYPE_PIPE)
        return "\"pipe\"";
    DWORD length = GetFinalPathNameByHandleW(handle, path, 32768, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= 32768)
        return "null";
    return jsonString(toUtf8(path));
}

// The environment as one JSON object. With `onlyLoneSurrogates`, only the
// variables whose values hold a lone surrogate, which the whole record can
// only show as U+FFFD: each as toUtf8Showing writes it.
static std::string environmentJson(bool onlyLoneSurrogates)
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
        bool changed = false;
        std::string value = onlyLoneSurrogates ? toUtf8Showing(equals + 1, &changed)
                                               : toUtf8(equals + 1);
        if (onlyLoneSurrogates && !changed)
            continue;
        std::wstring name(entry, (size_t)(equals - entry));
        out += first ? "" : ",";
        out += jsonString(toUtf8(name.c_str())) + ":" + jsonString(value);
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

void recordProcess(int argc, char **argv)
{
    std::string module = modulePath();
    std::string record = "{\"program\":" + jsonString(module.substr(module.find_last_of("\\/") + 1));
    record += ",\"module\":" + jsonString(module);
    record += ",\"commandLine\":" + jsonString(toUtf8(GetCommandLineW()));
    record += ",\"codePage\":" + std::to_string(GetACP());
    record += ",\"argv\":[";
    for (int i = 0; i < argc; i++)
        record += (i ? "," : "") + jsonString(utf8FromProcessCodePage(argv[i]));
    record += "],\"cwd\":" + jsonString(currentDirectory());
    record += ",\"stdin\":\"" + std::string(handleKind(STD_INPUT_HANDLE)) + "\"";
    record += ",\"stdout\":\"" + std::string(handleKind(STD_OUTPUT_HANDLE)) + "\"";
    record += ",\"stderr\":\"" + std::string(handleKind(STD_ERROR_HANDLE)) + "\"";
    record += ",\"pid\":" + std::to_string(GetCurrentProcessId());
    const wchar_t *held = _wgetenv(L"ZYL_STANDIN_HELD_HANDLE");
    if (held && *held)
        record += ",\"heldHandle\":" + heldHandleJson(held);
    record += ",\"environment\":" + environmentJson(false);
    record += ",\"loneSurrogates\":" + environmentJson(true) + "}";
    appendRecord(L"ZYL_STANDIN_LOG", record);
}
