/*
 * Reads the text that describes one fault and later tells whether a given call is the one
 * described. parseFaultSpec splits at the colons through field, has number check the numeric
 * parts, and stores what it finds in the caller's struct, which it clears first. Only a result of
 * 1 makes that struct fit for faultSpecNames.
 */
#include "fault_spec.h"

#include <stdlib.h>
#include <string.h>

// Copies the text up to `stop` (or the end) into `out`; the text after the
// stop, or null when the field is empty or does not fit.
static const char *field(const char *text, char stop, char *out, size_t size)
{
    const char *end = strchr(text, stop);
    size_t length = end ? (size_t)(end - text) : strlen(text);
    // A length equal to size is refused too, since the terminator needs a byte: the 8-byte action
    // takes 7 characters at most.
    if (length == 0 || length >= size)
        return NULL;
    memcpy(out, text, length);
    out[length] = '\0';
    return end ? end + 1 : text + length;
}

// A whole number in `text`, nothing after it.
static int number(const char *text, unsigned long *value)
{
    if (!*text || *text == '-' || *text == '+')
        return 0;
    char *end = NULL;
    *value = strtoul(text, &end, 0);
    return *end == '\0';
}

int parseFaultSpec(const char *text, FaultSpec *spec)
{
    memset(spec, 0, sizeof *spec);
    char who[48], count[16], action[8];
    const char *rest = field(text, ':', who, sizeof who);
    if (!rest || !(rest = field(rest, ':', spec->call, sizeof spec->call)) ||
        !(rest = field(rest, ':', count, sizeof count)))
        return 0;
    const char *error = field(rest, ':', action, sizeof action);
    if (!error)
        return 0;
    unsigned long value = 0;
    // The upper limit is checked before the cast to int, and also stops a count too large for
    // strtoul, which then yields ULONG_MAX.
    if (!number(count, &value) || value == 0 || value > 1000000)
        return 0;
    spec->n = (int)value;
    if (strcmp(action, "kill") == 0 && rest[strlen(action)] == '\0')
        spec->action = FAULT_KILL;
    else if (strcmp(action, "fail") == 0)
        spec->action = FAULT_FAIL;
    else
        return 0;
    if (rest[strlen(action)] == ':') {
        if (spec->action != FAULT_FAIL || !number(error, &spec->error))
            return 0;
        spec->hasError = 1;
    }
    // Stays negative without an "@", and faultSpecNames then accepts every depth.
    spec->depth = -1;
    char *at = strchr(who, '@');
    if (at) {
        if (!number(at + 1, &value) || value > 100)
            return 0;
        spec->depth = (int)value;
        *at = '\0';
    }
    if (!*who || strlen(who) >= sizeof spec->program)
        return 0;
    strcpy(spec->program, who);
    return 1;
}

int faultSpecNames(const FaultSpec *spec, const char *program, int depth, const char *call,
                   int n)
{
    return strcmp(spec->program, program) == 0 && (spec->depth < 0 || spec->depth == depth) &&
           strcmp(spec->call, call) == 0 && spec->n == n;
}
