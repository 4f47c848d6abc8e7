#include "usage.h"

#include <stdio.h>

#include "version.h"

static const char *const usageTexts[] = {
    "Usage: Zylscript [options] file [args]\n",
    "   or: Zylscript [options] -e expr [-e expr2 ...] [args]\n",
    "A binary front-end to Zyl, for use in scripting applications.\n\n",
    "Options:\n",
    "  --help              Print usage and exit\n",
    "  --version           Print version and exit\n",
    "  --verbose           Print information on progress\n",
    "  --default-packages=LIST  Attach these packages on startup;\n",
    "                        a comma-separated LIST of package names, or 'NULL'\n",
    "and options to Zyl (in addition to --no-echo --no-restore), for example:\n",
    "  --save              Do save workspace at the end of the session\n",
    "  --no-environ        Don't read the site and user environment files\n",
    "  --no-site-file      Don't read the site-wide Zylprofile\n",
    "  --no-init-file      Don't read the user Zyl profile\n",
    "  --restore           Do restore previously saved objects at startup\n",
    "  --vanilla           Combine --no-save, --no-restore, --no-site-file,\n",
    "                        --no-init-file and --no-environ\n",
    "\nExpressions (one or more '-e <expr>') may be used *instead* of 'file'.\n",
    "Any additional 'args' can be accessed from Zyl via 'commandArgs(TRUE)'.\n",
    "See also  ?Zylscript  from within Zyl.\n",
};

void writeUsage(FILE *stream)
{
    for (const char *text : usageTexts)
        fputs(text, stream);
}

void composeVersionLine(char *out, size_t size)
{
    snprintf(out, size, "Zylscript (Zyl) version %s.%s %s (%s-%s-%s r%d)\n", ZYL_VERSION_MAJOR,
             ZYL_VERSION_MINOR, ZYL_VERSION_STATUS, ZYL_VERSION_YEAR, ZYL_VERSION_MONTH,
             ZYL_VERSION_DAY, ZYL_VERSION_REVISION);
}
