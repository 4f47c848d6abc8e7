// A stand-in for the interpreter library Zyl.dll. Every call is recorded with
// its arguments and the library's variables; the test chooses the answers:
//
//   ZYL_STANDIN_REDIRECTION_TTY_<n>  what Zyl_is_redirection_tty(n) returns (0)
//   ZYL_STANDIN_DLL_VERSION          what getDLLVersion returns ("4.6.0")
//   ZYL_STANDIN_INTERACTIVE_BEFORE   Zyl_Interactive when loaded (0)
//   ZYL_STANDIN_INTERACTIVE, ZYL_STANDIN_HISTORY_SIZE,
//   ZYL_STANDIN_RESTORE_HISTORY, ZYL_STANDIN_HISTORY_FILE
//                                    what cmdlineoptions leaves in the
//                                    variables (unset: unchanged)
//
// Zylf_mainloop writes the expressions and the file it was given to standard
// output ("expression: X", "file: NAME") and returns.
#include <stdio.h>
#include <string.h>

#include <string>

#include <windows.h>

#define ZYL_LIBRARY_EXPORTS
#include "library_log.h"
#include "zyl_library.h"

int CharacterMode = 0;
int Zyl_Interactive = 0;
int Zyl_HistorySize = 512;
int Zyl_RestoreHistory = 0;
char *Zyl_HistoryFile = NULL;

static const char library[] = "Zyl.dll";
static char defaultHistoryFile[] = ".Zylhistory";
static std::string versionText = "4.6.0";
static std::string historyFileText;
static int optionCount;
static char **optionVector;

static std::string stateJson(void)
{
    std::string out = "\"state\":{\"CharacterMode\":" + jsonNumber(CharacterMode);
    out += ",\"Zyl_Interactive\":" + jsonNumber(Zyl_Interactive);
    out += ",\"Zyl_HistorySize\":" + jsonNumber(Zyl_HistorySize);
    out += ",\"Zyl_RestoreHistory\":" + jsonNumber(Zyl_RestoreHistory);
    out += ",\"Zyl_HistoryFile\":" + jsonText(Zyl_HistoryFile);
    return out + "}";
}

static void logZylCall(const char *call, const std::string &args, const std::string &result = "")
{
    std::string extra = stateJson();
    if (!result.empty())
        extra += ",\"result\":" + result;
    logCall(library, call, args, extra);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        Zyl_HistoryFile = defaultHistoryFile;
        Zyl_Interactive = variableNumber(L"ZYL_STANDIN_INTERACTIVE_BEFORE", 0);
        std::string version;
        if (variableValue(L"ZYL_STANDIN_DLL_VERSION", &version))
            versionText = version;
    }
    return TRUE;
}

int Zyl_is_redirection_tty(int descriptor)
{
    std::wstring name = L"ZYL_STANDIN_REDIRECTION_TTY_" + std::to_wstring(descriptor);
    int answer = variableNumber(name.c_str(), 0);
    logZylCall("Zyl_is_redirection_tty", "[" + jsonNumber(descriptor) + "]", jsonNumber(answer));
    return answer;
}

const char *getDLLVersion(void)
{
    logZylCall("getDLLVersion", "[]", jsonText(versionText.c_str()));
    return versionText.c_str();
}

void Zyl_gl_tab_set(void)
{
    logZylCall("Zyl_gl_tab_set", "[]");
}

void cmdlineoptions(int argc, char **argv)
{
    logZylCall("cmdlineoptions", "[" + jsonNumber(argc) + "," + jsonVector(argc, argv) + "]");
    optionCount = argc;
    optionVector = argv;
    Zyl_Interactive = variableNumber(L"ZYL_STANDIN_INTERACTIVE", Zyl_Interactive);
    Zyl_HistorySize = variableNumber(L"ZYL_STANDIN_HISTORY_SIZE", Zyl_HistorySize);
    Zyl_RestoreHistory = variableNumber(L"ZYL_STANDIN_RESTORE_HISTORY", Zyl_RestoreHistory);
    if (variableValue(L"ZYL_STANDIN_HISTORY_FILE", &historyFileText))
        Zyl_HistoryFile = &historyFileText[0];
}

void readconsolecfg(void)
{
    logZylCall("readconsolecfg", "[]");
}

void gl_hist_init(int size, int beep)
{
    logZylCall("gl_hist_init", "[" + jsonNumber(size) + "," + jsonNumber(beep) + "]");
}

void gl_loadhistory(const char *file)
{
    logZylCall("gl_loadhistory", "[" + jsonText(file) + "]");
}

void saveConsoleTitle(void)
{
    logZylCall("saveConsoleTitle", "[]");
}

void Zylf_mainloop(void)
{
    logZylCall("Zylf_mainloop", "[]");
    for (int i = 1; i < optionCount; i++) {
        if (strcmp(optionVector[i], "--args") == 0)
            break;
        if (strcmp(optionVector[i], "-e") == 0 && i + 1 < optionCount)
            printf("expression: %s\n", optionVector[++i]);
        else if (strncmp(optionVector[i], "--file=", 7) == 0)
            printf("file: %s\n", optionVector[i] + 7);
    }
    fflush(stdout);
}
