#include "launch_plan.h"

#include <string.h>

#include "line_budgets.h"
#include "path_text.h"
#include "text_suffix.h"

// At most ARCH_NAME_MAX bytes of `name`, and no part of a character: a
// name cut after a lead byte would name a folder of another name.
static void copyArchName(char *arch, const char *name, const CodePage &page = codePageUtf8)
{
    size_t length = strnlen(name, ARCH_NAME_MAX);
    if (length > 0 && !startsCharacter(page, name, length))
        length--;
    memcpy(arch, name, length);
    arch[length] = '\0';
}

static int onlyDotsAndBlanks(const char *component, size_t length)
{
    for (size_t i = 0; i < length; i++)
        if (component[i] != '.' && component[i] != ' ')
            return 0;
    return 1;
}

// Whether bin\<name>\<program> names a program in a folder below bin, as the
// platform resolves the path: separators of either kind, doubled ones
// collapsing and "." components dropping out. The name is refused when it
// would name bin itself (the launcher's own file) or climb out of bin at any
// point; when a component is only dots and blanks other than "." and ".."
// (the platforms trim trailing dots and blanks from a folder's name
// differently, so "..." may become ".."); when it holds a colon (a drive or a
// stream, whose meaning is the file system's, not the path's); and when it
// holds a double quote, which would end the quoted program path and name
// another program.
// The end of `component`: its first separator, or the NUL (a separator is a
// character of its own, never a trail byte).
static const char *componentEnd(const char *component, const CodePage &page)
{
    const char *p = component;
    while (*p && !isPathSeparator(*p))
        p = nextCharacter(page, p);
    return p;
}

static int staysBelowBin(const char *name, const CodePage &page)
{
    if (strpbrk(name, "\":"))
        return 0;
    int depth = 0;
    const char *component = name;
    for (;;) {
        const char *end = componentEnd(component, page);
        size_t length = (size_t)(end - component);
        if (length == 2 && strncmp(component, "..", 2) == 0) {
            if (--depth < 0)
                return 0;
        } else if (length == 1 && component[0] == '.') {
            // the folder itself
        } else if (length > 0) {
            if (onlyDotsAndBlanks(component, length))
                return 0;
            depth++;
        }
        if (*end == '\0')
            break;
        component = end + 1;
    }
    return depth > 0;
}

LaunchAction chooseArchitecture(int argc, char **argv, const char *zylArch, LaunchChoice *choice,
                                const CodePage &page)
{
    copyArchName(choice->arch, "x64");
    choice->firstPassed = 1;
    if (argc > 1 && strcmp(argv[1], "--help") == 0)
        return LAUNCH_USAGE;
    if (argc > 1 && strcmp(argv[1], "--arch") == 0) {
        if (argc < 3)
            return LAUNCH_USAGE;
        copyArchName(choice->arch, argv[2]);
        if (strcmp(choice->arch, "32") == 0)
            copyArchName(choice->arch, "i386");
        if (strcmp(choice->arch, "64") == 0)
            copyArchName(choice->arch, "x64");
        if (strcmp(choice->arch, "i386") != 0 && strcmp(choice->arch, "x64") != 0)
            return LAUNCH_BAD_ARCH;
        choice->firstPassed = 3;
        return LAUNCH_RUN;
    }
    // ZYL_ARCH holds "/<name>", used as written. A name that resolves to bin
    // itself would make the launcher start itself again and again, and one
    // that leaves bin would start a program of another folder: keep x64 then.
    if (zylArch && zylArch[0] != '\0') {
        char name[ARCH_NAME_MAX + 1];
        copyArchName(name, zylArch + 1, page);
        if (staysBelowBin(name, page))
            copyArchName(choice->arch, name);
    }
    return LAUNCH_RUN;
}

LaunchProgram programForName(const char *invokedName, const CodePage &page)
{
    if (endsWithIgnoringCase(invokedName, "Zylscript.exe", page)
        || endsWithIgnoringCase(invokedName, "Zylscript", page))
        return LAUNCH_ZYLSCRIPT;
    return LAUNCH_ZYL;
}

const char *programFile(LaunchProgram program)
{
    return program == LAUNCH_ZYLSCRIPT ? "Zylscript.exe" : "Zyl.exe";
}

ComposeOutcome composeLaunch(ChildCommand *command, char *text, const char *home,
                             const char *arch, LaunchProgram program, int argc, char **argv,
                             int firstPassed)
{
    clearChildCommand(command);
    int length =
        snprintf(text, COMMAND_BUFFER_SIZE, "%s\\bin\\%s\\%s", home, arch, programFile(program));
    if (length < 0 || length >= COMMAND_BUFFER_SIZE)
        return COMPOSE_TOO_LONG;
    command->program = text;
    command->programQuoted = 1;
    setArguments(command, " ", firstPassed, argc, argv);
    command->interruptShield = program == LAUNCH_ZYL;
    for (int i = firstPassed; i < argc; i++)
        if (strcmp(argv[i], "CMD") == 0)
            command->interruptShield = 0;
    // The outer-quote form: an opening quote, the line, a closing quote.
    return withinBudget(command, LAUNCH_BUDGET_BYTES, 2) ? COMPOSED : COMPOSE_TOO_LONG;
}

void writeLauncherUsage(FILE *stream, const char *invokedName)
{
    fprintf(stream, "%s %s %s", "Usage:", invokedName, "[command args]\n\n");
    fprintf(stream, "%s%s%s", "where 'command args' can be\n\n",
            "  --arch n   for n=i386, x64, 32 or 64\n", "  any other arguments listed by ");
    fprintf(stream, "%s --arch %s --help\n", invokedName, "x64");
}
