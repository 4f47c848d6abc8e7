// Which road a child takes, decided from the file its program resolves to,
// and the one command line rendered for that road. Platform-free: the file
// system is asked through the resolver the caller passes.
#ifndef ZYL_SUPPORT_CHILD_ROAD_H
#define ZYL_SUPPORT_CHILD_ROAD_H

#include <stddef.h>

#include "child_command.h"
#include "line_budgets.h"

enum RoadKind {
    ROAD_DIRECT,     // an .exe or .com: started directly, as the file it resolved to
    ROAD_PROCESSOR,  // any other file: the command processor, named by its full path
    ROAD_BUILTIN,    // exactly one of the command processor's own commands
    ROAD_REFUSED,    // the processor would not pass the line on unchanged
    ROAD_NOT_FOUND,  // the program names no file and no command of the processor, or
                     // a name no program can have: one holding a double quote, a device
    ROAD_TOO_LONG    // over the limit of the road it would take
};

// The file the command processor would run for `program` (a path, completed
// with PATHEXT where it has no extension, or a bare word looked for in the
// current folder and on PATH), as a full path, or null. The result is
// released with free.
typedef char *(*ProgramResolver)(const char *program, size_t length, void *context);

// Where a refused line holds what the processor would change.
enum RefusedPart {
    REFUSED_LINE,      // the line as a whole (it names no program)
    REFUSED_ARGUMENT,  // an argument the front end was given
    REFUSED_PROGRAM,   // the path of the file the program resolved to
    REFUSED_HOME,      // the home's path, which the program or its words are written from
    REFUSED_WORDS,     // the command's own words
    REFUSED_FOLDER     // the current folder
};

struct Road {
    RoadKind kind;
    char *file;               // the resolved file, or null; release with releaseRoad
    const char *application;  // what is started: the file, or the processor
    char *commandLine;        // the exact line handed to the platform (or, where
                              // nothing starts, the line that would have been)
    const char *reason;       // why, for ROAD_REFUSED
    const char *unnamed;      // for ROAD_NOT_FOUND, why the name cannot name a
                              // program (a double quote, a device), or null
    RefusedPart refusedPart;  // for ROAD_REFUSED, where the reason was found
    int refusedNumber;        // the refused argument's number on the front end's line, or 0
    const char *refusedText;  // the argument, path or home refused, as given, or null
};

// The limits a road checks, PROCESS_LINE_UNITS and PROCESSOR_LINE_UNITS,
// are in line_budgets.h.

// Whether the road starts a child.
int roadStarts(RoadKind kind);

// The road for `command`. `processor` is the command processor's full path.
// Null only when storage ran out.
void chooseRoad(const ChildCommand *command, const char *processor, ProgramResolver resolve,
                void *context, Road *road);

// Whether what the child starts stays tied to us, decided here alone: on
// every road but the direct one (the processor's children are the commands
// its line names), and where the command asks for it (a program that only
// passes the run on).
int tiesWholeTree(const ChildCommand *command, RoadKind kind);

void releaseRoad(Road *road);

#endif
