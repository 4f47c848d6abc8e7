// A probe for the suite's last look for leftovers: copies the stand-in it is
// given into a fresh folder below the suite's folder for trees without
// blanks, starts it there sleeping a minute and ends, printing the folder.
//
//   zylleakprobe leak <stand-in>   the stand-in runs outside any job and
//                                  outlives the probe, as a leaked child would
//   zylleakprobe tied <stand-in>   it runs in a job that ends it with the probe
#include <stdio.h>
#include <string.h>

#include <windows.h>

#include <string>

#include "utf8.h"

int wmain(int argc, wchar_t **argv)
{
    bool leak = argc == 3 && wcscmp(argv[1], L"leak") == 0;
    if (argc != 3 || (!leak && wcscmp(argv[1], L"tied") != 0)) {
        fprintf(stderr, "usage: zylleakprobe leak|tied <stand-in>\n");
        return 2;
    }
    wchar_t temp[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    std::wstring suite = std::wstring(temp, length) + L"zyltests";
    std::wstring folder = suite + L"\\leak probe " + std::to_wstring(GetCurrentProcessId());
    std::wstring program = folder + L"\\Zylterm.exe";
    CreateDirectoryW(suite.c_str(), NULL);
    if (!CreateDirectoryW(folder.c_str(), NULL) || !CopyFileW(argv[2], program.c_str(), FALSE)) {
        fprintf(stderr, "zylleakprobe: cannot stage %s (error %lu)\n",
                zyltest::narrow(program).c_str(), GetLastError());
        return 1;
    }
    HANDLE job = NULL;
    if (!leak) {
        job = CreateJobObjectW(NULL, NULL);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!job || !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                             sizeof limits)) {
            fprintf(stderr, "zylleakprobe: no job (error %lu)\n", GetLastError());
            return 1;
        }
    }
    SetEnvironmentVariableW(L"ZYL_STANDIN_SLEEP_MS", L"60000");
    SetEnvironmentVariableW(L"ZYL_STANDIN_LOG", (folder + L"\\standin.log").c_str());
    std::wstring line = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    if (!CreateProcessW(program.c_str(), &line[0], NULL, NULL, FALSE, CREATE_SUSPENDED, NULL,
                        folder.c_str(), &startup, &child)) {
        fprintf(stderr, "zylleakprobe: cannot start %s (error %lu)\n",
                zyltest::narrow(program).c_str(), GetLastError());
        return 1;
    }
    if (job && !AssignProcessToJobObject(job, child.hProcess)) {
        fprintf(stderr, "zylleakprobe: cannot tie the stand-in (error %lu)\n", GetLastError());
        TerminateProcess(child.hProcess, 1);
        return 1;
    }
    ResumeThread(child.hThread);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    printf("%s\n", zyltest::narrow(folder).c_str());
    return fflush(stdout) == 0 ? 0 : 1;
}
