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

int formatCommandTemplate(char *line, size_t size, const CommandRow *row, const char *home)
{
    switch (row->fill) {
    case FILL_HOME_ARCH:
        return snprintf(line, size, row->lineTemplate, home, ZYL_ARCH_DIR);
    case FILL_HOME_ARCH_HOME:
        return snprintf(line, size, row->lineTemplate, home, ZYL_ARCH_DIR, home);
    case FILL_HOME_HOME:
        return snprintf(line, size, row->lineTemplate, home, home);
    case FILL_HOME:
        return snprintf(line, size, row->lineTemplate, home);
    }
    return -1;
}

static int endsWith(const char *text, const char *suffix)
{
    size_t textLength = strlen(text);
    size_t suffixLength = strlen(suffix);
    return textLength >= suffixLength && strcmp(text + textLength - suffixLength, suffix) == 0;
}

const char *fallbackPrefix(const char *word)
{
    if (endsWith(word, ".sh"))
        return "\"sh ";
    if (endsWith(word, ".pl"))
        return "\"perl ";
    return "\"";
}
