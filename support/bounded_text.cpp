#include "bounded_text.h"

void putBounded(char *out, size_t size, size_t *length, const char *piece, size_t n)
{
    for (size_t i = 0; i < n; i++, (*length)++)
        if (*length + 1 < size)
            out[*length] = piece[i];
}

void endBounded(char *out, size_t size, size_t length)
{
    if (size > 0)
        out[length < size ? length : size - 1] = '\0';
}
