// Lists the processes of the suite's test trees that the Wine server still
// knows, for the suite's last look before the server stops:
//
//   zylleftovers [--end] [folder...]
//
// The folders are those of every test tree (the two suite folders of the
// temporary folder) unless named. One line per process, on standard output:
//   process <pid> <program>         listed by the server, running or suspended
//   thread-less <pid> <file>        Wine's process without a thread, holding
//                                   a file below the folders
// With --end the listed processes are ended too. The status is 0 once the
// list is written.
#include <stdio.h>
#include <string.h>

#include <windows.h>

#include <string>
#include <vector>

#include "utf8.h"
#include "wine_states.h"

using namespace zyltest;

static std::vector<std::string> suiteFolders()
{
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    std::string base = narrow(std::wstring(temp, length));
    return {base + "zyl tests", base + "zyltests"};
}

int wmain(int argc, wchar_t **argv)
{
    bool end = false;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; i++) {
        if (wcscmp(argv[i], L"--end") == 0)
            end = true;
        else
            folders.push_back(narrow(argv[i]));
    }
    if (folders.empty())
        folders = suiteFolders();
    for (const std::wstring &form : bothForms(folders))
        printf("folder %s\n", narrow(form).c_str());
    for (const KnownProcess &process : listedProcessesBelow(folders)) {
        printf("process %lu %s\n", (unsigned long)process.pid, process.image.c_str());
        HANDLE handle = end ? OpenProcess(PROCESS_TERMINATE, FALSE, process.pid) : NULL;
        if (handle) {
            TerminateProcess(handle, 1);
            CloseHandle(handle);
        }
    }
    for (const ThreadlessProcess &process : threadlessProcesses(folders, {}, {}))
        printf("thread-less %lu %s\n", (unsigned long)process.pid, process.holds.c_str());
    return fflush(stdout) == 0 ? 0 : 1;
}
