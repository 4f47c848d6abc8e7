/*
 * Turns an arming text into a struct and tells whether a given call is the one it names.
 * parseFaultArming cuts the text at its colons with field, checks the numeric parts with number
 * and fills the caller's struct as it goes, so a struct may be partly filled after a 0.
 * faultArmingNames is meant for a struct whose parse returned 1.
 */
#include "fault_arming.h"

#include <stdlib.h>
#include <string.h>

// Copies the text up to `stop` (or the end) into `out`; the text after the
// stop, or null when the field is empty or does not fit.
static const char *field(const char *text, char stop, char *out, size_t size)
{
    const char *end = strchr(text, stop);
    size_t length = end ? (size_t)(end - text) : strlen(text);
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

int parseFaultArming(const char *text, FaultArming *arming)
{
    memset(arming, 0, sizeof *arming);
    char who[48], count[16], action[8];
    const char *rest = field(text, ':', who, sizeof who);
    if (!rest || !(rest = field(rest, ':', arming->call, sizeof arming->call)) ||
        !(rest = field(rest, ':', count, sizeof count)))
        return 0;
    // When the action ends the text, field gives a pointer to the terminator, not null. rest still
    // points at the action, so rest[strlen(action)] is the terminator for "fail" and a colon for
    // "fail:5".
    const char *error = field(rest, ':', action, sizeof action);
    if (!error)
        return 0;
    unsigned long value = 0;
    if (!number(count, &value) || value == 0 || value > 1000000)
        return 0;
    arming->n = (int)value;
    if (strcmp(action, "kill") == 0 && rest[strlen(action)] == '\0')
        arming->action = FAULT_KILL;
    else if (strcmp(action, "fail") == 0)
        arming->action = FAULT_FAIL;
    else
        return 0;
    if (rest[strlen(action)] == ':') {
        if (arming->action != FAULT_FAIL || !number(error, &arming->error))
            return 0;
        arming->hasError = 1;
    }
    arming->depth = -1;
    char *at = strchr(who, '@');
    // For "Zyl@1" the depth becomes 1 and the cut at the @ leaves "Zyl" as the program.
    if (at) {
        if (!number(at + 1, &value) || value > 100)
            return 0;
        arming->depth = (int)value;
        *at = '\0';
    }
    if (!*who || strlen(who) >= sizeof arming->program)
        return 0;
    strcpy(arming->program, who);
    return 1;
}

int faultArmingNames(const FaultArming *arming, const char *program, int depth, const char *call,
                   int n)
{
    return strcmp(arming->program, program) == 0 && (arming->depth < 0 || arming->depth == depth) &&
           strcmp(arming->call, call) == 0 && arming->n == n;
}
