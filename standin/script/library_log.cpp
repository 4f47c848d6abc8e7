#include "library_log.h"

#include <stdlib.h>

#include <vector>

#include "json_out.h"

std::string jsonText(const char *text)
{
    return text ? jsonString(utf8FromProcessCodePage(text)) : "null";
}

std::string jsonNumber(long long value)
{
    return std::to_string(value);
}

std::string jsonVector(int count, char **vector)
{
    if (!vector)
        return "null";
    std::string out = "[";
    for (int i = 0; i < count; i++)
        out += (i ? "," : "") + jsonText(vector[i]);
    return out + "]";
}

std::string consoleJson(void)
{
    std::string out = "{\"processCP\":" + jsonNumber(GetACP());
    out += ",\"inputCP\":" + jsonNumber(GetConsoleCP());
    out += ",\"outputCP\":" + jsonNumber(GetConsoleOutputCP());
    wchar_t title[1024];
    DWORD length = GetConsoleTitleW(title, 1024);
    out += ",\"title\":" + (length ? jsonString(toUtf8(title)) : std::string("null"));
    DWORD events = 0;
    if (GetNumberOfConsoleInputEvents(GetStdHandle(STD_INPUT_HANDLE), &events))
        out += ",\"pendingInput\":" + jsonNumber(events);
    else
        out += ",\"pendingInput\":null";
    return out + "}";
}

bool variableValue(const wchar_t *name, std::string *value)
{
    SetLastError(0);
    DWORD size = GetEnvironmentVariableW(name, NULL, 0);
    if (size == 0) {
        // An empty value is set all the same.
        value->clear();
        return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    }
    std::vector<wchar_t> buffer(size);
    DWORD length = GetEnvironmentVariableW(name, buffer.data(), size);
    buffer.resize(length);
    buffer.push_back(L'\0');
    *value = toUtf8(buffer.data());
    return true;
}

int variableNumber(const wchar_t *name, int fallback)
{
    std::string value;
    if (!variableValue(name, &value) || value.empty())
        return fallback;
    return (int)strtol(value.c_str(), NULL, 0);
}

void logCall(const char *library, const char *call, const std::string &args,
             const std::string &extra)
{
    std::string packages;
    bool packagesSet = variableValue(L"ZYL_DEFAULT_PACKAGES", &packages);
    std::string line = "{\"library\":" + jsonString(library) + ",\"call\":" + jsonString(call);
    line += ",\"args\":" + args;
    if (!extra.empty())
        line += "," + extra;
    line += ",\"console\":" + consoleJson();
    line += ",\"defaultPackages\":" + (packagesSet ? jsonString(packages) : std::string("null"));
    line += "}";
    appendRecord(L"ZYL_STANDIN_LOG", line);
}
