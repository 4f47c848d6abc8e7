#include "launch_plan.h"

#include <string.h>
#include <strings.h>

#include "quoting.h"

enum { STATUS_TOO_LONG = 27 };

static void copyArchName(char *arch, const char *name)
{
    strncpy(arch, name, ARCH_NAME_MAX);
    arch[ARCH_NAME_MAX] = '\0';
}

// A name that stays below bin: not empty, no separator or drive, and not
// made of dots and blanks only (the platform drops those from a component).
static int namesSubdirectory(const char *name)
{
    if (strpbrk(name, "\\/:"))
        return 0;
    return strspn(name, ". ") < strlen(name);
}

LaunchAction chooseArchitecture(int argc, char **argv, const char *zylArch, LaunchChoice *choice)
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
    // ZYL_ARCH holds "/<name>". Without a name of a subdirectory after the
    // slash the program path would name bin\Zyl.exe, the launcher itself,
    // which would start itself again and again: keep x64 then.
    if (zylArch && zylArch[0] != '\0') {
        char name[ARCH_NAME_MAX + 1];
        copyArchName(name, zylArch + 1);
        if (namesSubdirectory(name))
            copyArchName(choice->arch, name);
    }
    return LAUNCH_RUN;
}

static int endsWithIgnoringCase(const char *text, const char *suffix)
{
    size_t textLength = strlen(text);
    size_t suffixLength = strlen(suffix);
    return textLength >= suffixLength
        && strcasecmp(text + textLength - suffixLength, suffix) == 0;
}

const char *programForName(const char *invokedName)
{
    if (endsWithIgnoringCase(invokedName, "Zylscript.exe")
        || endsWithIgnoringCase(invokedName, "Zylscript"))
        return "Zylscript.exe";
    return "Zyl.exe";
}

int composeLaunchLine(char *line, const char *home, const char *arch, const char *program,
                      int argc, char **argv, int firstPassed, LineShape *shape,
                      int *shieldWanted)
{
    *shieldWanted = strcmp(program, "Zyl.exe") == 0;
    int formatted =
        snprintf(line, COMMAND_LINE_MAX, "\"\"%s\\bin\\%s\\%s\"", home, arch, program);
    shape->programQuoted = 1;
    shape->programLength = formatted >= 3 ? (size_t)formatted - 3 : 0;
    for (int i = firstPassed; i < argc; i++) {
        if (strcmp(argv[i], "CMD") == 0)
            *shieldWanted = 0;
        // The separating blank and the closing quote must fit as well.
        if (strlen(line) + quotedLength(argv[i]) + 2 > COMMAND_LINE_MAX)
            return STATUS_TOO_LONG;
        strcat(line, " ");
        appendQuoted(line, argv[i]);
    }
    strcat(line, "\"");
    return 0;
}

void writeLauncherUsage(FILE *stream, const char *invokedName)
{
    fprintf(stream, "%s %s %s", "Usage:", invokedName, "[command args]\n\n");
    fprintf(stream, "%s%s%s", "where 'command args' can be\n\n",
            "  --arch n   for n=i386, x64, 32 or 64\n", "  any other arguments listed by ");
    fprintf(stream, "%s --arch %s --help\n", invokedName, "x64");
}
