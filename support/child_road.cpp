#include "child_road.h"

#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "child_word.h"
#include "utf16_units.h"

int roadStarts(RoadKind kind)
{
    return kind == ROAD_DIRECT || kind == ROAD_PROCESSOR || kind == ROAD_BUILTIN;
}

static char *directLine(const ChildCommand *command)
{
    size_t size = renderBound(command->program, command) + 1;
    char *line = (char *)malloc(size);
    if (line)
        renderCommand(line, size, command->program, command->programQuoted, command, NULL, NULL);
    return line;
}

// The scan of a line as it is rendered, in the line's code page, and which
// piece its hazard is in.
struct PieceScan {
    ProcessorScan scan;
    const CodePage &page;
    LinePiece piece;
    int index;
};

static void scanPiece(const char *text, size_t length, LinePiece piece, int index, void *context)
{
    PieceScan *pieces = (PieceScan *)context;
    if (pieces->scan.hazard)
        return;
    scanForProcessor(&pieces->scan, text, length, pieces->page);
    pieces->piece = piece;
    pieces->index = index;
}

// Whether the home holds a character the processor could take otherwise
// (by the processor's own scan, read unquoted): then a hazard in what is
// written from it sits in the home's path.
static int homeHoldsHazard(const char *home, const CodePage &page)
{
    if (!home)
        return 0;
    ProcessorScan scan = {0, NULL};
    scanForProcessor(&scan, home, strlen(home), page);
    return scan.hazard != NULL;
}

// Names where the hazard was found: the argument by its number, the path
// or the home by its text.
static void placeRefusal(const ChildCommand *command, const char *program, const PieceScan *found,
                         const CodePage &page, Road *road)
{
    size_t homeLength = command->home ? strlen(command->home) : 0;
    switch (found->piece) {
    case PIECE_ARGUMENT:
        road->refusedPart = REFUSED_ARGUMENT;
        road->refusedNumber = command->firstNumber + found->index;
        road->refusedText = command->arguments[found->index];
        return;
    case PIECE_LEADING:
        road->refusedPart = REFUSED_ARGUMENT;
        road->refusedNumber = command->leadingNumber;
        road->refusedText = command->leadingArgument;
        return;
    case PIECE_PROGRAM:
        if (homeHoldsHazard(command->home, page) && strncasecmp(program, command->home, homeLength) == 0) {
            road->refusedPart = REFUSED_HOME;
            road->refusedText = command->home;
        } else {
            road->refusedPart = REFUSED_PROGRAM;
            road->refusedText = program;
        }
        return;
    case PIECE_WORDS:
        if (homeHoldsHazard(command->home, page)) {
            road->refusedPart = REFUSED_HOME;
            road->refusedText = command->home;
        } else {
            road->refusedPart = REFUSED_WORDS;
        }
        return;
    }
}

// "<processor>" /d /v:off /s /c "<program><words>": /d runs no AutoRun
// command first, /s takes exactly the outer pair off and /v:off keeps '!'
// plain text. The program is the resolved
// file's full path in quotes, so no prefix of its name can be read as one of
// the processor's own commands, or the exact name of such a command, bare.
// Refused where the processor would not pass on unchanged what it runs (the
// text between the outer pair, checked piece by piece as it is rendered), too
// long over its limit.
static void processorRoad(const char *processor, const char *program, int quoted,
                          const ChildCommand *command, Road *road)
{
    static const char options[] = "\" /d /v:off /s /c \"";
    size_t processorLength = strlen(processor);
    size_t head = 1 + processorLength + strlen(options);
    // What it runs, then the closing quote and the NUL.
    size_t room = renderBound(program, command) + 2;
    char *line = (char *)malloc(head + room);
    road->commandLine = line;
    if (!line)
        return;
    *line++ = '"';
    memcpy(line, processor, processorLength);
    line += processorLength;
    memcpy(line, options, strlen(options));
    line += strlen(options);
    PieceScan found = {{0, NULL}, commandCodePage(command), PIECE_PROGRAM, 0};
    size_t runs = renderCommand(line, room, program, quoted, command, scanPiece, &found);
    // The closing outer quote, last, exposes nothing.
    memcpy(line + runs, "\"", 2);
    if (found.scan.hazard) {
        road->kind = ROAD_REFUSED;
        road->reason = found.scan.hazard;
        placeRefusal(command, program, &found, found.page, road);
    } else if (utf16UnitsIn(road->commandLine, found.page) > PROCESSOR_LINE_UNITS) {
        road->kind = ROAD_TOO_LONG;
    }
}

void chooseRoad(const ChildCommand *command, const char *processor, ProgramResolver resolve,
                void *context, Road *road)
{
    memset(road, 0, sizeof *road);
    size_t length = strlen(command->program);
    if (length == 0) {
        road->kind = ROAD_REFUSED;
        road->reason = "it names no program";
        road->commandLine = directLine(command);
        return;
    }
    int byPath = holdsDirectory(command->program, length, commandCodePage(command));
    if (!byPath && isProcessorBuiltin(command->program, length)) {
        road->kind = ROAD_BUILTIN;
        road->application = processor;
        processorRoad(processor, command->program, 0, command, road);
        return;
    }
    // Not looked for: the line written from such a name would split it, or
    // the platform would open a device in the place of a file.
    if (strchr(command->program, '"'))
        road->unnamed = "its name holds a double quote, which no file name can hold";
    else if (namesDevice(command->program, length, commandCodePage(command)))
        road->unnamed = "it names a device";
    else
        road->file = resolve(command->program, length, context);
    if (!road->file) {
        road->kind = ROAD_NOT_FOUND;
        road->commandLine = directLine(command);
        return;
    }
    if (isDirectlyStartable(road->file)) {
        road->kind = ROAD_DIRECT;
        road->application = road->file;
        road->commandLine = directLine(command);
        if (road->commandLine
            && utf16UnitsIn(road->commandLine, commandCodePage(command)) + 1 > PROCESS_LINE_UNITS)
            road->kind = ROAD_TOO_LONG;
        return;
    }
    road->kind = ROAD_PROCESSOR;
    road->application = processor;
    processorRoad(processor, road->file, 1, command, road);
}

int tiesWholeTree(const ChildCommand *command, RoadKind kind)
{
    return kind != ROAD_DIRECT || command->wholeTree;
}

void releaseRoad(Road *road)
{
    free(road->file);
    free(road->commandLine);
    road->file = NULL;
    road->commandLine = NULL;
}
