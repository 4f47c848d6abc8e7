#include "json_out.h"

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

std::string utf8FromProcessCodePage(const char *text)
{
    if (GetACP() == CP_UTF8)
        return text;
    int units = MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
    if (units <= 0)
        return text;
    std::wstring wide((size_t)units, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], units);
    return toUtf8(wide.c_str());
}

std::string toUtf8(const wchar_t *text)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    if (size <= 0)
        return std::string();
    std::string out((size_t)size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, NULL, NULL);
    out.resize((size_t)size - 1);
    return out;
}

std::string toUtf8Showing(const wchar_t *text, bool *changed)
{
    std::string out;
    *changed = false;
    const wchar_t *run = text;
    for (const wchar_t *p = text;; p++) {
        bool high = *p >= 0xD800 && *p <= 0xDBFF;
        bool paired = high && p[1] >= 0xDC00 && p[1] <= 0xDFFF;
        bool lone = (*p >= 0xD800 && *p <= 0xDFFF) && !paired;
        if (!lone && *p) {
            if (paired)
                p++;
            continue;
        }
        out += toUtf8(std::wstring(run, (size_t)(p - run)).c_str());
        if (!*p)
            return out;
        char escape[8];
        snprintf(escape, sizeof escape, "\\u%04X", (unsigned)*p);
        out += escape;
        *changed = true;
        run = p + 1;
    }
}

std::string jsonString(const std::string &utf8)
{
    std::string out = "\"";
    for (unsigned char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escape[8];
                snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += (char)c;
            }
        }
    }
    return out + "\"";
}

void appendRecord(const wchar_t *logVariable, const std::string &line)
{
    std::string text = line + "\n";
    const wchar_t *path = _wgetenv(logVariable);
    HANDLE file = INVALID_HANDLE_VALUE;
    if (path && *path)
        file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    else
        file = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    WriteFile(file, text.data(), (DWORD)text.size(), &written, NULL);
    if (path && *path)
        CloseHandle(file);
}

DWORD numberFromVariable(const wchar_t *name, DWORD fallback)
{
    const wchar_t *value = _wgetenv(name);
    if (!value || !*value)
        return fallback;
    return (DWORD)wcstoul(value, NULL, 0);
}
