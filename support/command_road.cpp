#include "command_road.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "command_word.h"
#include "utf16_units.h"

int roadStarts(RoadKind kind)
{
    return kind == ROAD_DIRECT || kind == ROAD_PROCESSOR || kind == ROAD_BUILTIN;
}

size_t formatProcessorLine(char *out, size_t size, const char *processor,
                           const char *programText, const char *words)
{
    int length = snprintf(out, size, "\"%s\" /v:off /s /c \"%s%s\"", processor, programText,
                          words);
    return length < 0 ? 0 : (size_t)length;
}

static char *directLine(const ChildCommand *command)
{
    size_t size = formatDirectLine(NULL, 0, command) + 1;
    char *line = (char *)malloc(size);
    if (line)
        formatDirectLine(line, size, command);
    return line;
}

// The processor's line, with the program as `programText`: the resolved
// file's full path in quotes, so no prefix of its name can be read as a
// command of the processor's own, or the exact name of such a command.
static char *processorLine(const char *processor, const char *programText, const char *words)
{
    size_t size = formatProcessorLine(NULL, 0, processor, programText, words) + 1;
    char *line = (char *)malloc(size);
    if (line)
        formatProcessorLine(line, size, processor, programText, words);
    return line;
}

static char *quotedPath(const char *path)
{
    size_t size = strlen(path) + 3;
    char *text = (char *)malloc(size);
    if (text)
        snprintf(text, size, "\"%s\"", path);
    return text;
}

// The processor road for `programText` and the words: refused where the
// processor would not pass them on unchanged (what it runs is what /s leaves:
// the text between the outer pair), too long over its limit.
static void processorRoad(const char *processor, const char *programText, const char *words,
                          Road *road)
{
    road->commandLine = processorLine(processor, programText, words);
    size_t programLength = strlen(programText);
    size_t wordsLength = strlen(words);
    char *runs = (char *)malloc(programLength + wordsLength + 1);
    if (!road->commandLine || !runs) {
        free(runs);
        return;
    }
    memcpy(runs, programText, programLength);
    memcpy(runs + programLength, words, wordsLength + 1);
    const char *hazard = processorHazard(runs);
    free(runs);
    if (hazard) {
        road->kind = ROAD_REFUSED;
        road->reason = hazard;
    } else if (utf16Units(road->commandLine) > PROCESSOR_LINE_MAX) {
        road->kind = ROAD_TOO_LONG;
    }
}

void chooseRoad(const ChildCommand *command, const char *processor, ProgramResolver resolve,
                void *context, Road *road)
{
    memset(road, 0, sizeof *road);
    road->program = command->program;
    size_t length = strlen(command->program);
    if (length == 0) {
        road->kind = ROAD_REFUSED;
        road->reason = "it names no program";
        road->commandLine = directLine(command);
        return;
    }
    int byPath = holdsDirectory(command->program, length);
    if (!byPath && isProcessorBuiltin(command->program, length)) {
        road->kind = ROAD_BUILTIN;
        road->application = processor;
        processorRoad(processor, command->program, command->words, road);
        return;
    }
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
        if (road->commandLine && utf16Units(road->commandLine) + 1 > PROCESS_LINE_MAX)
            road->kind = ROAD_TOO_LONG;
        return;
    }
    road->kind = ROAD_PROCESSOR;
    road->application = processor;
    char *programText = quotedPath(road->file);
    if (programText)
        processorRoad(processor, programText, command->words, road);
    free(programText);
}

void releaseRoad(Road *road)
{
    free(road->file);
    free(road->commandLine);
    road->file = NULL;
    road->commandLine = NULL;
}
