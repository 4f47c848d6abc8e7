// libFuzzer target for the argument quoting. The input is a list of
// arguments separated by NUL bytes. For each argument, quotedLength must be
// what appendQuoted writes (into a buffer of exactly that size, so any
// overrun is an AddressSanitizer report), and splitting the quoted form by
// the documented rule must give the argument back; the same for all of them
// on one line, blank-separated, and the line a command renders from the
// arguments as its vector. Every input is checked under UTF-8 and again
// under the double-byte 932, with the splitter reading characters of each.
// Under 932 an argument that ends in a lone lead byte gets 0x5C after it
// (text the programs take is valid in their code page, and a 0x5C trail
// before the closing quote is the case that matters).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "argv_split.h"
#include "child_command.h"
#include "code_page.h"
#include "quoting.h"

static void fail(const char *what, const std::string &arg)
{
    fprintf(stderr, "quoting mismatch: %s for an argument of %zu bytes\n", what, arg.size());
    abort();
}

// Whether `arg` ends in a lead byte of `page` that has no trail byte.
static bool endsInLoneLeadByte(const std::string &arg, const CodePage &page)
{
    size_t i = 0;
    while (i < arg.size() && !(page.leadByte[(unsigned char)arg[i]] && i + 1 == arg.size()))
        i += page.leadByte[(unsigned char)arg[i]] ? 2 : 1;
    return i < arg.size();
}

static void checkUnder(std::vector<std::string> args, const CodePage &page)
{
    for (std::string &arg : args)
        if (endsInLoneLeadByte(arg, page))
            arg += '\x5C';

    size_t total = 0;
    for (const std::string &arg : args) {
        size_t n = quotedLength(arg.c_str(), page);
        char *alone = (char *)malloc(n + 1);
        alone[0] = '\0';
        appendQuoted(alone, arg.c_str(), page);
        if (strlen(alone) != n)
            fail("quotedLength differs from what appendQuoted writes", arg);
        std::vector<std::string> back = splitArguments(alone, page);
        if (back.size() != 1 || back[0] != arg)
            fail("the quoted form does not split back into the argument", arg);
        free(alone);
        total += n;
    }

    // All on one line, each after a blank, as the composers append them.
    size_t lineSize = total + args.size() + 1;
    char *line = (char *)malloc(lineSize);
    char *end = line;
    for (const std::string &arg : args) {
        *end++ = ' ';
        *end = '\0';
        appendQuoted(end, arg.c_str(), page);
        end += strlen(end);
    }
    if (strlen(line) != lineSize - 1)
        fail("the line is not as long as the quoted lengths say", std::string());
    if (splitArguments(line, page) != args)
        fail("the line does not split back into the arguments", std::string());

    // The same vector as a command's arguments, rendered by the roads'
    // renderer into a buffer of exactly the length it measures; the bound a
    // road allocates by holds it.
    std::vector<const char *> vector;
    for (const std::string &arg : args)
        vector.push_back(arg.c_str());
    ChildCommand command;
    clearChildCommand(&command);
    command.program = "";
    command.codePage = &page;
    setArguments(&command, " ", 0, (int)vector.size(), vector.data());
    size_t length = commandLength(&command);
    char *rendered = (char *)malloc(length + 1);
    if (renderCommand(rendered, length + 1, command.program, 0, &command, nullptr, nullptr) != length
        || strlen(rendered) != length || strcmp(rendered, line) != 0)
        fail("the rendered command differs from the line", std::string());
    if (renderBound(command.program, &command) < length)
        fail("the render's bound is below the rendered length", std::string());
    free(rendered);
    free(line);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> args;
    std::string current;
    for (size_t i = 0; i < size; i++) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += (char)data[i];
        }
    }
    args.push_back(current);
    checkUnder(args, codePageUtf8);
    checkUnder(args, codePage932);
    return 0;
}
