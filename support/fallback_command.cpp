#include "fallback_command.h"

#include <string.h>

#include "child_word.h"
#include "text_suffix.h"

void composeFallback(ChildCommand *command, int wordIndex, int argc, const char *const *argv)
{
    const char *word = argv[wordIndex];
    const char *interpreter = endsWith(word, ".sh") ? "sh" : endsWith(word, ".pl") ? "perl" : NULL;
    clearChildCommand(command);
    if (interpreter) {
        command->program = interpreter;
        command->leadingArgument = word;
        command->leadingNumber = wordIndex;
        command->leadingBare = !scriptWordNeedsQuotes(word);
    } else {
        command->program = word;
        command->programQuoted = word[strcspn(word, " \t;,=")] != '\0';
    }
    setArguments(command, " ", wordIndex + 1, argc, argv);
}
