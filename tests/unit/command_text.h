// A composed command as text, for comparing with tables of lines.
#ifndef ZYL_TESTS_COMMAND_TEXT_H
#define ZYL_TESTS_COMMAND_TEXT_H

#include <string>

#include "child_command.h"

// The line a program started directly receives.
inline std::string directLine(const ChildCommand &command)
{
    size_t length = commandLength(&command);
    std::string line(length + 1, '\0');
    renderCommand(&line[0], line.size(), command.program, command.programQuoted, &command, nullptr, nullptr);
    line.resize(length);
    return line;
}

// The same in the outer-quote form: what the line would be for the command
// processor, with its extra pair.
inline std::string outerQuoted(const ChildCommand &command)
{
    return "\"" + directLine(command) + "\"";
}

#endif
