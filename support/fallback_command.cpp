#include "fallback_command.h"

#include <string.h>

#include "command_word.h"
#include "quoting.h"

static int endsWith(const char *text, const char *suffix)
{
    size_t textLength = strlen(text);
    size_t suffixLength = strlen(suffix);
    return textLength >= suffixLength && strcmp(text + textLength - suffixLength, suffix) == 0;
}

WriteOutcome beginFallbackCommand(CommandWriter *writer, ChildCommand *command, char *text,
                                  size_t size, size_t budget, const char *word)
{
    const char *interpreter = endsWith(word, ".sh") ? "sh" : endsWith(word, ".pl") ? "perl" : NULL;
    if (!interpreter) {
        int quoted = word[strcspn(word, " \t;,=")] != '\0';
        return beginCommand(writer, command, text, size, budget, word, strlen(word), quoted);
    }
    if (beginCommand(writer, command, text, size, budget, interpreter, strlen(interpreter), 0)
        != WRITTEN)
        return OVER_BUDGET;
    if (scriptWordNeedsQuotes(word))
        return appendArgument(writer, " ", word);
    if (appendWords(writer, " ", 1) != WRITTEN)
        return OVER_BUDGET;
    return appendWords(writer, word, strlen(word));
}
