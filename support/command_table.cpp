#include "command_table.h"

#include <stdio.h>
#include <string.h>

#define FRONT_END "\"\"%s/%s/Zylterm.exe\""

const CommandRow commandTable[] = {
    {"INSTALL",
     FRONT_END " -e workshop:::.install_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C"
               " --no-restore --no-echo --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"REMOVE",
     FRONT_END " -f \"%s/share/Zyl/REMOVE.Zyl\" ZYL_DEFAULT_PACKAGES=NULL --no-restore"
               " --no-echo --args",
     FILL_HOME_ARCH_HOME, " ", 0},
    {"build",
     FRONT_END " -e workshop:::.build_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C"
               " --no-restore --no-echo --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"check",
     FRONT_END " -e workshop:::.check_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C"
               " --no-restore --no-echo --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"Zylprof",
     FRONT_END " -e workshop:::.Zylprof() ZYL_DEFAULT_PACKAGES=sundries LC_COLLATE=C"
               " --vanilla --no-echo --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"texify",
     "\"texify.exe -I \"%s/share/texmf/tex/latex\" -I \"%s/share/texmf/bibtex/bst\"",
     FILL_HOME_HOME, " ", 1},
    {"SHLIB",
     FRONT_END " -e workshop:::.SHLIB() ZYL_DEFAULT_PACKAGES=NULL --no-restore --no-echo"
               " --no-site-file --no-init-file --args",
     FILL_HOME_ARCH, " ", 0},
    {"Zyldiff",
     FRONT_END " -e workshop:::.Zyldiff() ZYL_DEFAULT_PACKAGES=NULL --vanilla --no-echo"
               " --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"Zyldconv",
     FRONT_END " -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla"
               " --no-echo --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"Zyld2txt",
     FRONT_END " -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla"
               " --no-echo --args nextArg-tnextArgtxt",
     FILL_HOME_ARCH, "nextArg", 0},
    {"Zyld2pdf",
     FRONT_END " -e workshop:::..Zyld2pdf() ZYL_DEFAULT_PACKAGES= LC_ALL=C --vanilla"
               " --no-echo --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"Dezavo", FRONT_END " --no-restore --no-echo -e sundries:::.Dezavo() --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"Rurevor", FRONT_END " --vanilla --no-echo -e sundries:::.Rurevor() --args ",
     FILL_HOME_ARCH, "nextArg", 0},
    {"config", "\"sh \"%s/bin/config.sh\"", FILL_HOME, " ", 0},
    {"open", "\"\"%s/%s/open.exe\"", FILL_HOME_ARCH, " ", 0},
};

const size_t commandTableRows = sizeof commandTable / sizeof commandTable[0];

const CommandRow *findCommand(const CommandRow *table, size_t rows, const char *word)
{
    for (size_t i = 0; i < rows; i++)
        if (strcmp(table[i].word, word) == 0)
            return &table[i];
    return NULL;
}

static int formatFilled(char *line, size_t size, const char *format, CommandFill fill,
                        const char *home)
{
    // Arguments beyond a format's placeholders are ignored.
    switch (fill) {
    case FILL_HOME_ARCH:
        return snprintf(line, size, format, home, ZYL_ARCH_DIR);
    case FILL_HOME_ARCH_HOME:
        return snprintf(line, size, format, home, ZYL_ARCH_DIR, home);
    case FILL_HOME_HOME:
        return snprintf(line, size, format, home, home);
    case FILL_HOME:
        return snprintf(line, size, format, home);
    }
    return -1;
}

int formatCommandTemplate(char *line, size_t size, const CommandRow *row, const char *home,
                          LineShape *shape)
{
    // The template's program part ends at its closing quote or its first
    // blank; formatted alone, it gives the program's length in the line.
    const char *text = row->lineTemplate;
    shape->programQuoted = text[1] == '"';
    const char *start = text + 1 + shape->programQuoted;
    size_t partLength = strcspn(start, shape->programQuoted ? "\"" : " ");
    char part[128];
    int programLength = -1;
    if (partLength < sizeof part) {
        memcpy(part, start, partLength);
        part[partLength] = '\0';
        programLength = formatFilled(NULL, 0, part, row->fill, home);
    }
    shape->programLength = programLength > 0 ? (size_t)programLength : 0;
    return formatFilled(line, size, text, row->fill, home);
}

static int endsWith(const char *text, const char *suffix)
{
    size_t textLength = strlen(text);
    size_t suffixLength = strlen(suffix);
    return textLength >= suffixLength && strcmp(text + textLength - suffixLength, suffix) == 0;
}

const char *fallbackPrefix(const char *word, LineShape *shape)
{
    shape->programQuoted = 0;
    if (endsWith(word, ".sh")) {
        shape->programLength = 2;
        return "\"sh ";
    }
    if (endsWith(word, ".pl")) {
        shape->programLength = 4;
        return "\"perl ";
    }
    shape->programLength = strlen(word);
    if (word[strcspn(word, " \t;,=")] != '\0') {
        shape->programQuoted = 1;
        return "\"\"";
    }
    return "\"";
}
