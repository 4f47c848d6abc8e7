#include "bounded_text.h"

#include <string.h>

// How many of `n` bytes at `length` fit before the terminator.
static size_t room(size_t size, size_t length, size_t n)
{
    if (length + 1 >= size)
        return 0;
    size_t free = size - 1 - length;
    return n < free ? n : free;
}

void putBounded(char *out, size_t size, size_t *length, const char *piece, size_t n)
{
    size_t fits = out ? room(size, *length, n) : 0;
    if (fits > 0)
        memcpy(out + *length, piece, fits);
    *length += n;
}

void putRepeated(char *out, size_t size, size_t *length, char c, size_t n)
{
    size_t fits = out ? room(size, *length, n) : 0;
    if (fits > 0)
        memset(out + *length, c, fits);
    *length += n;
}

void endBounded(char *out, size_t size, size_t length)
{
    if (out && size > 0)
        out[length < size ? length : size - 1] = '\0';
}
