#include "command_table.h"

#include <stdio.h>
#include <string.h>

#define FRONT_END "%s/%s/Zylterm.exe", 1

const CommandRow commandTable[] = {
    {"INSTALL", FRONT_END,
     " -e workshop:::.install_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C"
     " --no-restore --no-echo --args ",
     "nextArg", 0, 0},
    {"REMOVE", FRONT_END,
     " -f \"%s/share/Zyl/REMOVE.Zyl\" ZYL_DEFAULT_PACKAGES=NULL --no-restore --no-echo --args",
     " ", 0, 0},
    {"build", FRONT_END,
     " -e workshop:::.build_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C"
     " --no-restore --no-echo --args ",
     "nextArg", 0, 0},
    {"check", FRONT_END,
     " -e workshop:::.check_packages() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C"
     " --no-restore --no-echo --args ",
     "nextArg", 0, 0},
    {"Zylprof", FRONT_END,
     " -e workshop:::.Zylprof() ZYL_DEFAULT_PACKAGES=sundries LC_COLLATE=C"
     " --vanilla --no-echo --args ",
     "nextArg", 0, 0},
    {"texify", "texify.exe", 0,
     " -I \"%s/share/texmf/tex/latex\" -I \"%s/share/texmf/bibtex/bst\"", " ", 1, 0},
    {"SHLIB", FRONT_END,
     " -e workshop:::.SHLIB() ZYL_DEFAULT_PACKAGES=NULL --no-restore --no-echo"
     " --no-site-file --no-init-file --args",
     " ", 0, 0},
    {"Zyldiff", FRONT_END,
     " -e workshop:::.Zyldiff() ZYL_DEFAULT_PACKAGES=NULL --vanilla --no-echo --args ",
     "nextArg", 0, 0},
    {"Zyldconv", FRONT_END,
     " -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla --no-echo --args ",
     "nextArg", 0, 0},
    {"Zyld2txt", FRONT_END,
     " -e workshop:::.Zyldconv() ZYL_DEFAULT_PACKAGES= LC_COLLATE=C --vanilla --no-echo"
     " --args nextArg-tnextArgtxt",
     "nextArg", 0, 0},
    {"Zyld2pdf", FRONT_END,
     " -e workshop:::..Zyld2pdf() ZYL_DEFAULT_PACKAGES= LC_ALL=C --vanilla --no-echo --args ",
     "nextArg", 0, 0},
    {"Dezavo", FRONT_END, " --no-restore --no-echo -e sundries:::.Dezavo() --args ", "nextArg",
     0, 0},
    {"Rurevor", FRONT_END, " --vanilla --no-echo -e sundries:::.Rurevor() --args ", "nextArg",
     0, 0},
    {"config", "sh", 0, " \"%s/bin/config.sh\"", " ", 0, 0},
    {"open", "%s/%s/open.exe", 1, "", " ", 0, 0},
    {"BATCH", NULL, 0, NULL, NULL, 0, 1},
};

const size_t commandTableRows = sizeof commandTable / sizeof commandTable[0];

const CommandRow *findCommand(const CommandRow *table, size_t rows, const char *word)
{
    for (size_t i = 0; i < rows; i++)
        if (strcmp(table[i].word, word) == 0)
            return &table[i];
    return NULL;
}

ComposeOutcome composeRow(ChildCommand *command, char *text, size_t size, const CommandRow *row,
                          const char *home)
{
    clearChildCommand(command);
    // Measured first: a program or fixed words cut short by the buffer's
    // bound would start the wrong file or lose options.
    int program = snprintf(NULL, 0, row->program, home, ZYL_ARCH_DIR);
    if (program < 0 || (size_t)program >= size)
        return COMPOSE_TOO_LONG;
    snprintf(text, size, row->program, home, ZYL_ARCH_DIR);
    char *words = text + program + 1;
    size_t room = size - (size_t)program - 1;
    int length = snprintf(NULL, 0, row->fixedWords, home, home);
    if (length < 0 || (size_t)length >= room)
        return COMPOSE_TOO_LONG;
    snprintf(words, room, row->fixedWords, home, home);
    command->program = text;
    command->programQuoted = row->programQuoted;
    command->fixedWords = words;
    command->home = home;
    return COMPOSED;
}

ComposeOutcome composeFrontEndProgram(ChildCommand *command, char *text, size_t size,
                                      const char *home)
{
    static const CommandRow frontEnd = {"", FRONT_END, "", " ", 0, 0};
    return composeRow(command, text, size, &frontEnd, home);
}
