// Records of the library stand-ins: one JSON line per call, in call order, in
// the file named by ZYL_STANDIN_LOG.
#ifndef ZYL_STANDIN_LIBRARY_LOG_H
#define ZYL_STANDIN_LIBRARY_LOG_H

#include <string>

#include <windows.h>

std::string jsonText(const char *text); // null as JSON null
std::string jsonNumber(long long value);
std::string jsonVector(int count, char **vector);

// The process code page and what the console looks like now: its code
// pages, title and pending input events.
std::string consoleJson(void);

// The variable's value, or null when it is not set; `fallback` when unset.
bool variableValue(const wchar_t *name, std::string *value);
int variableNumber(const wchar_t *name, int fallback);

// {"library":..,"call":..,"args":[..],<extra>,"console":{..},"defaultPackages":..}
void logCall(const char *library, const char *call, const std::string &args,
             const std::string &extra);

#endif
