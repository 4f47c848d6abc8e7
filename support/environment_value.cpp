#include "environment_value.h"

#include <stdio.h>

#include "failure_report.h"
#include "utf16_units.h"

int environmentValueFits(const char *value, const CodePage &page)
{
    return utf16UnitsIn(value, page) <= ENVIRONMENT_VALUE_MAX;
}

int environmentNameFits(const char *name, const CodePage &page)
{
    return utf16UnitsIn(name, page) <= ENVIRONMENT_NAME_MAX;
}

size_t formatValueTooLongMessage(char *buffer, size_t size, const char *name, size_t nameLength)
{
    int length = snprintf(buffer, size, "Variable '%.*s' %s", (int)nameLength, name,
                          failureRow(FAILURE_VALUE_TOO_LONG).text);
    return length < 0 ? 0 : (size_t)length;
}
