#include "command_road.h"

#include <stdlib.h>
#include <string.h>

#include "command_word.h"
#include "utf16_units.h"

int roadStarts(RoadKind kind)
{
    return kind == ROAD_DIRECT || kind == ROAD_PROCESSOR || kind == ROAD_BUILTIN;
}

static char *directLine(const ChildCommand *command)
{
    char *line = (char *)malloc(commandLength(command) + 1);
    if (line)
        renderCommand(line, command->program, command->programQuoted, command, NULL, NULL);
    return line;
}

// The processor's scan of a line as it is rendered, in the line's code page.
struct PieceScan {
    ProcessorScan scan;
    const CodePage &page;
};

static void scanPiece(const char *text, size_t length, void *context)
{
    PieceScan *pieces = (PieceScan *)context;
    scanForProcessor(&pieces->scan, text, length, pieces->page);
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
    size_t runs = renderCommand(NULL, program, quoted, command, NULL, NULL);
    size_t length = 1 + processorLength + strlen(options) + runs + 1;
    char *line = (char *)malloc(length + 1);
    road->commandLine = line;
    if (!line)
        return;
    *line++ = '"';
    memcpy(line, processor, processorLength);
    line += processorLength;
    memcpy(line, options, strlen(options));
    line += strlen(options);
    PieceScan pieces = {{0, NULL}, commandCodePage(command)};
    renderCommand(line, program, quoted, command, scanPiece, &pieces);
    // The closing outer quote, last, exposes nothing.
    memcpy(line + runs, "\"", 2);
    if (pieces.scan.hazard) {
        road->kind = ROAD_REFUSED;
        road->reason = pieces.scan.hazard;
    } else if (utf16UnitsIn(road->commandLine, commandCodePage(command)) > PROCESSOR_LINE_MAX) {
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
            && utf16UnitsIn(road->commandLine, commandCodePage(command)) + 1 > PROCESS_LINE_MAX)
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
