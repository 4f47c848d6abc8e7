// The usage texts as users see them, written out once for the tests that
// compare against them (with "\n" line ends; crlf() makes them as the C
// runtime writes them).
#ifndef ZYL_TESTS_EXPECTED_TEXTS_H
#define ZYL_TESTS_EXPECTED_TEXTS_H

#include <string>

#include "version.h"

inline std::string expectedCommandList(const std::string &name)
{
    return "where 'command' is one of:\n"
           "  INSTALL  Install add-on packages\n"
           "  REMOVE   Remove add-on packages\n"
           "  SHLIB    Make a DLL for use with dynload\n"
           "  BATCH    Run Zyl in batch mode\n"
           "  build    Build add-on packages\n"
           "  check    Check add-on packages\n"
           "  Zylprof    Post process Zyl profiling files\n"
           "  Zyldconv   Convert Zyld format to various other formats\n"
           "  Zyldiff    difference Zyl output files\n"
           "  Zyld2pdf   Convert Zyld format to PDF\n"
           "  Zyld2txt   Convert Zyld format to pretty text\n"
           "  Rurevor   Extract S/Zyl code from vignette\n"
           "  Dezavo    Process vignette documentation\n"
           "  config   Obtain configuration information about Zyl\n"
           "  open     Open a file via Windows file associations\n"
           "  texify   Process a latex file\n"
           "\nUse\n  " +
           name + " command --help\nfor usage information for each command.\n\n";
}

inline std::string expectedBatchHelp(const std::string &name)
{
    return "Usage: " + name + " BATCH [options] infile [outfile]\n\n"
           "Run Zyl non-interactively with input from infile and place output (stdout\n"
           "and stderr) to another file.  If not given, the name of the output file\n"
           "is the one of the input file, with a possible '.Zyl' extension stripped,\n"
           "and '.Zylout' appended.\n\n"
           "Options:\n  -h, --help\t\tprint short help message and exit\n"
           "  -v, --version\t\tprint version info and exit\n"
           "  --no-timing\t\tdo not report the timings\n"
           "  --\t\t\tend processing of options\n\n"
           "Further arguments starting with a '-' are considered as options as long\n"
           "as '--' was not encountered, and are passed on to the Zyl process, which\n"
           "by default is started with '--restore --save'.\n\n"
           "Please report bugs at <" ZYL_BUG_TRACKER_URL ">.\n";
}

#endif
