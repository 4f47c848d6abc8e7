#include "batch_text.h"

#include <stdio.h>

#include "version.h"

int batchHelpText(char *buffer, size_t size, const char *displayName)
{
    return snprintf(buffer, size, "%s%s%s%s%s%s%s%s%s%s%s%s%s%s%s\n", "Usage: ", displayName,
                    " BATCH [options] infile [outfile]\n\n",
                    "Run Zyl non-interactively with input from infile and place output (stdout\n",
                    "and stderr) to another file.  If not given, the name of the output file\n",
                    "is the one of the input file, with a possible '.Zyl' extension stripped,\n",
                    "and '.Zylout' appended.\n\n",
                    "Options:\n  -h, --help\t\tprint short help message and exit\n",
                    "  -v, --version\t\tprint version info and exit\n",
                    "  --no-timing\t\tdo not report the timings\n",
                    "  --\t\t\tend processing of options\n\n",
                    "Further arguments starting with a '-' are considered as options as long\n",
                    "as '--' was not encountered, and are passed on to the Zyl process, which\n",
                    "by default is started with '--restore --save'.\n\n",
                    "Please report bugs at <" ZYL_BUG_TRACKER_URL ">.");
}

// In the form of the system's other version lines: name, version, status,
// date and revision.
int batchVersionText(char *buffer, size_t size, const char *displayName)
{
    return snprintf(buffer, size, "%s BATCH (Zyl) version %s.%s %s (%s-%s-%s r%d)\n", displayName,
                    ZYL_VERSION_MAJOR, ZYL_VERSION_MINOR, ZYL_VERSION_STATUS, ZYL_VERSION_YEAR,
                    ZYL_VERSION_MONTH, ZYL_VERSION_DAY, ZYL_VERSION_REVISION);
}
