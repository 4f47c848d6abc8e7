#include "memory_host.h"

#include <stdlib.h>
#include <string.h>

// fgets and feof: at most size - 1 characters, up to and including a line
// feed; the end flag is set when a read runs out of input.
static char *memoryReadLine(void *context, char *buffer, int size)
{
    MemoryHost &m = *(MemoryHost *)context;
    size_t left = m.input.size() - m.position;
    size_t room = (size_t)size - 1;
    size_t n = left < room ? left : room;
    const char *start = m.input.data() + m.position;
    const char *feed = (const char *)memchr(start, '\n', n);
    if (feed)
        n = (size_t)(feed - start) + 1;
    else if (left < room)
        m.atEnd = true; // ran out of input before a line feed or a full buffer
    memcpy(buffer, start, n);
    buffer[n] = '\0';
    m.position += n;
    return n ? buffer : nullptr;
}

static int memoryAtEnd(void *context)
{
    return ((MemoryHost *)context)->atEnd;
}

static const char *memoryLookup(void *context, const char *name)
{
    MemoryHost &m = *(MemoryHost *)context;
    auto found = m.environment.find(name);
    return found == m.environment.end() ? nullptr : found->second.c_str();
}

// _putenv: "NAME=" removes NAME.
static int memoryAssign(void *context, char *text)
{
    MemoryHost &m = *(MemoryHost *)context;
    std::string assignment = text;
    free(text);
    m.assignments.push_back(assignment);
    size_t equals = assignment.find('=');
    std::string name = assignment.substr(0, equals);
    if (m.refused.count(name))
        return -1;
    std::string value = assignment.substr(equals + 1);
    if (value.empty())
        m.environment.erase(name);
    else
        m.environment[name] = value;
    return 0;
}

static void memoryWriteLine(void *context, const char *text)
{
    ((MemoryHost *)context)->errorLines.push_back(text);
}

MemoryHost::MemoryHost()
    : host{this,         memoryReadLine,  memoryAtEnd, memoryLookup,
           memoryAssign, memoryWriteLine, nullptr,     nullptr}
{
}

MemoryRun readFromMemory(MemoryHost &memory, const std::string &input, const char *path)
{
    memory.input = input;
    memory.position = 0;
    memory.atEnd = false;
    MemoryRun run;
    run.status = readEnvironLines(&memory.host, path, &run.report);
    return run;
}
