#include "fault_outcomes.h"

#include <string.h>

namespace {

enum Outcome {
    // A result not examined, or a fallback that comes to the same: the run
    // ends as the clean one, the same status and the same texts.
    AS_CLEAN,
    // A fallback that changes what the child shows but not the run's end:
    // the clean run's status and standard error (a standard stream that
    // cannot be had is not given; an adapter probe that cannot be made is an
    // adapter that does not answer, and the script runs in this process).
    SAME_STATUS,
    // The run says what could not be done: a status other than 0 and one
    // line on standard error (`message` when given), no child's record, the
    // batch output file as it was (or emptied, the child not having run).
    REPORTED,
    // The same after a child ran first (the adapter's probe), or after the
    // child ran and could not be waited for or its status not read.
    REPORTED_AFTER_CHILD,
};

const int LAST = -1; // a row's pass: the last of the clean run's

struct Expected {
    const char *call;
    const char *program;   // null: any
    const char *route;     // null: any
    int pass;              // 0: any; LAST: the clean run's last
    Outcome outcome;
    unsigned long status;  // 0: any but 0
    const char *message;   // null: any one line
};

const unsigned long UNREAD = 4294967295ul; // a child's status that cannot be read

// The expected outcome of each fault point, by call, program, route and
// pass: the first row that matches. A point that no row names is to be
// reported.
const Expected expectedOutcomes[] = {
    // Results not examined.
    {"CloseHandle", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"LocalFree", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"SetConsoleCtrlHandler", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"GetConsoleCP", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"GetConsoleOutputCP", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"SetConsoleCP", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"SetConsoleOutputCP", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"SetConsoleTitleA", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"FlushConsoleInputBuffer", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    // The dispatcher's assignments, but for the one whose refusal is taken
    // for a want of storage (the commands' environment's).
    {"_putenv", "Zyl", nullptr, 2, REPORTED, 2, "FATAL ERROR:Allocation error\r\n"},
    {"_putenv", "Zyl", nullptr, 0, AS_CLEAN, 0, nullptr},
    {"_putenv", "Zylcmd", "BATCH", 0, AS_CLEAN, 0, nullptr},
    {"_putenv", "Zylcmd", nullptr, 2, REPORTED, 2, "FATAL ERROR:Allocation error\r\n"},
    {"_putenv", "Zylcmd", nullptr, 0, AS_CLEAN, 0, nullptr},
    // Points that only end the process: nothing to fail.
    {"DeleteProcThreadAttributeList", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"CoTaskMemFree", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    // Fallbacks to the same end: the long path for the short one; the
    // Documents lookup moving on; a variable that cannot be read counts as
    // unset; a site file that cannot be opened is none; a script whose
    // identity cannot be read is not the output; the current folder and
    // COMSPEC's file, when they cannot be examined, are not refused and not
    // taken; a job that cannot be made or joined leaves the child untied;
    // the attribute list and the handles refused at creation are tried again
    // without it, the child joining its job after its creation.
    {"GetShortPathNameA", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"LoadLibraryA", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"GetProcAddress", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"SHGetKnownFolderPath", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"GetEnvironmentVariableW", "Zylcmd", "program on PATH", 1, REPORTED, 9009, nullptr},
    {"GetEnvironmentVariableW", "Zylcmd", "program on PATH", 2, REPORTED, 9009, nullptr},
    {"GetEnvironmentVariableW", "Zylcmd", "batch script", 1, REPORTED, 9009, nullptr},
    {"GetEnvironmentVariableW", "Zylcmd", "batch script", 2, REPORTED, 9009, nullptr},
    {"GetEnvironmentVariableW", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"fopen", "Zyl", nullptr, 0, AS_CLEAN, 0, nullptr},
    {"fopen", "Zylcmd", nullptr, 0, AS_CLEAN, 0, nullptr},
    {"_stat64", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"GetFileInformationByHandle", "Zylcmd", "BATCH", 0, AS_CLEAN, 0, nullptr},
    {"CreateFileA", "Zylcmd", "BATCH", 2, AS_CLEAN, 0, nullptr},
    {"GetCurrentDirectoryW", "Zylcmd", "batch script", 0, AS_CLEAN, 0, nullptr},
    {"CreateJobObjectA", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"SetInformationJobObject", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"QueryInformationJobObject", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"AssignProcessToJobObject", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"InitializeProcThreadAttributeList", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"UpdateProcThreadAttribute", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"CreateProcessA", nullptr, nullptr, 1, AS_CLEAN, 0, nullptr},
    {"GetHandleInformation", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"SetHandleInformation", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"DuplicateHandle", nullptr, nullptr, 0, AS_CLEAN, 0, nullptr},
    {"GetStdHandle", nullptr, nullptr, 0, SAME_STATUS, 0, nullptr},
    // Zylscript's relaunch: the adapter's probe, first found and started;
    // the relaunch's own start of the adapter after it.
    {"CreateFileA", "Zylscript", "relaunch", 1, SAME_STATUS, 0, nullptr},
    {"CreateFileA", "Zylscript", "relaunch", 2, AS_CLEAN, 0, nullptr},
    {"CreateProcessA", "Zylscript", "relaunch", 2, AS_CLEAN, 0, nullptr},
    {"GetFileType", "Zylscript", "relaunch", 2, SAME_STATUS, 0, nullptr},
    {"GetFullPathNameW", "Zylscript", "relaunch", LAST, REPORTED_AFTER_CHILD, 9009, nullptr},
    {"GetFullPathNameW", "Zylscript", "relaunch", 0, SAME_STATUS, 0, nullptr},
    {"WaitForSingleObject", "Zylscript", "relaunch", 1, SAME_STATUS, 0, nullptr},
    {"GetExitCodeProcess", "Zylscript", "relaunch", 1, SAME_STATUS, 0, nullptr},
    {"CreateFileA", "Zylscript", "relaunch", LAST, REPORTED_AFTER_CHILD, 9009, nullptr},
    {"GetFileType", "Zylscript", "relaunch", LAST, REPORTED_AFTER_CHILD, 9009, nullptr},
    {"GetFileAttributesA", "Zylscript", "relaunch", LAST, REPORTED_AFTER_CHILD, 9009, nullptr},
    {"WideCharToMultiByte", "Zylscript", "relaunch", LAST, REPORTED_AFTER_CHILD, 9009, nullptr},
    {"MultiByteToWideChar", "Zylscript", "relaunch", LAST, REPORTED_AFTER_CHILD, 9009, nullptr},
    {"malloc", "Zylscript", "relaunch", LAST, REPORTED_AFTER_CHILD, 2,
     "FATAL ERROR:Allocation error\r\n"},
    // A child that could not be waited for, or whose status cannot be read.
    {"WaitForSingleObject", nullptr, nullptr, 0, REPORTED_AFTER_CHILD, UNREAD, nullptr},
    {"GetExitCodeProcess", nullptr, nullptr, 0, REPORTED_AFTER_CHILD, UNREAD, nullptr},
    // The search's first probes: COMSPEC's file, the first folders.
    {"GetFileType", "Zylcmd", "BATCH", 1, AS_CLEAN, 0, nullptr},
    {"GetFileType", "Zylcmd", "BATCH", 0, REPORTED, 0, nullptr},
    {"GetFileType", nullptr, nullptr, 1, AS_CLEAN, 0, nullptr},
    {"CreateFileA", "Zylcmd", "BATCH", 1, REPORTED, 2, "unable to open output file\r\n"},
    {"CreateFileA", nullptr, nullptr, 1, AS_CLEAN, 0, nullptr},
    {"GetFileAttributesA", nullptr, nullptr, 1, AS_CLEAN, 0, nullptr},
    {"GetFileAttributesA", nullptr, "batch script", 2, AS_CLEAN, 0, nullptr},
    {"GetFileAttributesA", nullptr, "program on PATH", 2, AS_CLEAN, 0, nullptr},
    {"GetFileAttributesA", nullptr, "relaunch", 2, AS_CLEAN, 0, nullptr},
    // Variables read exactly: one that cannot be converted counts as unset.
    {"MultiByteToWideChar", "Zylcmd", "BATCH", 1, AS_CLEAN, 0, nullptr},
    {"MultiByteToWideChar", "Zylcmd", "BATCH", 2, AS_CLEAN, 0, nullptr},
    {"MultiByteToWideChar", nullptr, "launcher", 1, AS_CLEAN, 0, nullptr},
    {"MultiByteToWideChar", nullptr, "launcher", 2, AS_CLEAN, 0, nullptr},
    {"MultiByteToWideChar", nullptr, "relaunch", 1, AS_CLEAN, 0, nullptr},
    {"MultiByteToWideChar", nullptr, "relaunch", 2, AS_CLEAN, 0, nullptr},
    // The PATH's new value that cannot be converted has no storage.
    {"MultiByteToWideChar", nullptr, nullptr, 2, REPORTED, 4, "PATH too long\r\n"},
};

const Expected reportedByDefault = {"", nullptr, nullptr, 0, REPORTED, 0, nullptr};

const Expected &expectedFor(const std::string &route, const std::string &program,
                            const std::string &call, int n, bool last)
{
    for (const Expected &row : expectedOutcomes)
        if (call == row.call && (!row.program || program == row.program) &&
            (!row.route || route == row.route) &&
            (!row.pass || row.pass == n || (row.pass == LAST && last)))
            return row;
    return reportedByDefault;
}

// One line of text, which may end as the runtime ends a line in text mode.
bool oneLine(const std::string &text)
{
    size_t end = text.find_first_of("\r\n");
    return end > 0 && (end == std::string::npos || text.compare(end, std::string::npos, "\r\n") == 0);
}

} // namespace

std::string judgeFailure(const std::string &route, const std::string &program,
                         const std::string &call, int n, bool last, const FaultRun &failed,
                         const FaultRun &clean, const std::string &before)
{
    const Expected &row = expectedFor(route, program, call, n, last);
    switch (row.outcome) {
    case AS_CLEAN:
        if (failed.status != clean.status || failed.out != clean.out || failed.err != clean.err ||
            failed.output != clean.output)
            return "expected the clean run's outcome";
        return "";
    case SAME_STATUS:
        if (failed.status != clean.status || failed.err != clean.err)
            return "expected the clean run's status and standard error";
        return "";
    case REPORTED:
    case REPORTED_AFTER_CHILD:
        if (failed.status == 0 || (row.status && failed.status != row.status))
            return "expected a failure's status";
        if (!oneLine(failed.err) || (row.message && failed.err != row.message))
            return "expected one line on standard error";
        if (!clean.output.empty() && failed.output != before && !failed.output.empty() &&
            failed.output != clean.output)
            return "expected the output file as it was, or as the child wrote it";
        if (row.outcome == REPORTED && failed.childRan)
            return "expected no child to have run";
        if (row.outcome == REPORTED && !clean.output.empty() && failed.output != before &&
            !failed.output.empty())
            return "expected the output file as it was";
        return "";
    }
    return "no outcome";
}
