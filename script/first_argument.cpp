#include "first_argument.h"

#include <stdlib.h>
#include <string.h>

static int isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

int countWords(const char *arg)
{
    int words = 0;
    for (const char *p = arg; *p; p++)
        if (!isBlankOrTab(*p) && (p == arg || isBlankOrTab(p[-1])))
            words++;
    return words;
}

// Options may arrive as one argument, as from a "#!" line that passes
// everything after the interpreter as a single word.
char **splitFirstArgument(int *argc, char **argv)
{
    if (*argc < 2 || argv[1][0] != '-' || argv[1][1] != '-')
        return argv;
    int words = countWords(argv[1]);
    if (words < 2)
        return argv;

    char **split = (char **)malloc(((size_t)*argc + (size_t)words) * sizeof *split);
    char *copy = split ? (char *)malloc(strlen(argv[1]) + 1) : NULL;
    if (!copy) {
        free(split);
        return NULL;
    }
    strcpy(copy, argv[1]);

    int n = 0;
    split[n++] = argv[0];
    for (char *p = copy; *p; p++) {
        if (isBlankOrTab(*p))
            *p = '\0';
        else if (p == copy || p[-1] == '\0')
            split[n++] = p;
    }
    for (int i = 2; i < *argc; i++)
        split[n++] = argv[i];
    split[n] = NULL;
    *argc = n;
    return split;
}
