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

#include <windows.h>

#include "json_out.h"
#include "process_record.h"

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
    recordProcess(argc, argv);

    if (argc == 2 && strcmp(argv[1], "--help") == 0)
        fputs("Usage: Zylterm [options] (stand-in help)\n", stdout);
    writeVariableText(L"ZYL_STANDIN_STDOUT", stdout);
    writeVariableText(L"ZYL_STANDIN_STDERR", stderr);
    fflush(NULL);
    ExitProcess(numberFromVariable(L"ZYL_STANDIN_STATUS", 0));
}
