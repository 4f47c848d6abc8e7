// Zylscript's usage text and version line. Platform-free.
#ifndef ZYL_SCRIPT_USAGE_H
#define ZYL_SCRIPT_USAGE_H

#include <stddef.h>
#include <stdio.h>

void writeUsage(FILE *stream);
// The version line, "Zylscript (Zyl) version ...\n", into `out`.
void composeVersionLine(char *out, size_t size);

#endif
