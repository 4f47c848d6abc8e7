#include "command_road.h"

#include <string.h>

#include "utf16_units.h"

static RoadKind processorRoad(const char *line, const LineParts *parts, const char *processor,
                              const char **reason)
{
    if (memchr(parts->program, '"', parts->programLength)) {
        *reason = "the program's name holds a double quote";
        return ROAD_REFUSED;
    }
    // The processor strips the outer pair and runs what is left.
    const char *hazard = processorHazard(line + 1);
    if (hazard) {
        *reason = hazard;
        return ROAD_REFUSED;
    }
    if (utf16Units(processor) + strlen(" /c ") + utf16Units(line) > PROCESSOR_LINE_MAX)
        return ROAD_TOO_LONG;
    return ROAD_PROCESSOR;
}

void chooseRoad(const char *line, const LineShape *shape, const char *processor,
                ProgramResolver resolve, void *context, Road *road)
{
    road->program = line;
    road->programLength = 0;
    road->file = NULL;
    road->reason = NULL;
    LineParts parts;
    if (lineParts(line, shape, &parts) != 0 || parts.programLength == 0) {
        road->kind = ROAD_REFUSED;
        road->reason = "it names no program";
        return;
    }
    road->program = parts.program;
    road->programLength = parts.programLength;
    int byPath = holdsDirectory(parts.program, parts.programLength);
    if (byPath || !isProcessorBuiltin(parts.program, parts.programLength))
        road->file = resolve(parts.program, parts.programLength, context);
    if (!road->file && byPath) {
        road->kind = ROAD_NOT_FOUND;
        return;
    }
    if (road->file && isDirectlyStartable(road->file)) {
        // Started without the outer pair: the line the processor would run.
        size_t units = utf16Units(line) - 2;
        road->kind = units + 1 > PROCESS_LINE_MAX ? ROAD_TOO_LONG : ROAD_DIRECT;
        return;
    }
    road->kind = processorRoad(line, &parts, processor, &road->reason);
}
