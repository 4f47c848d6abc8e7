// Which road a composed line takes to its child, decided from what its
// program resolves to. Platform-free: the file system is asked through the
// resolver the caller passes.
#ifndef ZYL_SUPPORT_COMMAND_ROAD_H
#define ZYL_SUPPORT_COMMAND_ROAD_H

#include <stddef.h>

#include "command_word.h"

enum RoadKind {
    ROAD_DIRECT,     // an .exe or .com: started as the line says, no processor
    ROAD_PROCESSOR,  // a script, a built-in or nothing found: the command processor
    ROAD_REFUSED,    // the processor would not pass the line on unchanged
    ROAD_NOT_FOUND,  // a program named by path that names no file
    ROAD_TOO_LONG    // over the limit of the road it would take
};

// The file the command processor would run for `program` (a path, completed
// with PATHEXT where it has no extension, or a bare word looked for in the
// current folder and on PATH), or null. The result is released with free.
typedef char *(*ProgramResolver)(const char *program, size_t length, void *context);

struct Road {
    RoadKind kind;
    const char *program;  // the program's name within the line, no quotes
    size_t programLength;
    char *file;           // the resolved file, or null; release with free
    const char *reason;   // why, for ROAD_REFUSED
};

// The platform's limit on a process's command line, in UTF-16 units with
// its terminator, and the command processor's on the line it runs.
enum { PROCESS_LINE_MAX = 32767, PROCESSOR_LINE_MAX = 8191 };

// The road for `line` (outer-quote convention, `shape` as composed).
// `processor` is the command processor's name (COMSPEC, or cmd.exe), whose
// " /c " and the line count against its limit.
void chooseRoad(const char *line, const LineShape *shape, const char *processor,
                ProgramResolver resolve, void *context, Road *road);

#endif
