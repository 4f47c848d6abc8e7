/* Build constants shared by the code and the resource scripts: plain
   #defines only, so the resource compiler can read this file too. */
#ifndef ZYL_SUPPORT_VERSION_H
#define ZYL_SUPPORT_VERSION_H

#define ZYL_VERSION_MAJOR "4"
#define ZYL_VERSION_MINOR "6.0"
#define ZYL_VERSION_REVISION 89420
#define ZYL_VERSION_YEAR "2026"
#define ZYL_VERSION_MONTH "02"
#define ZYL_VERSION_DAY "14"
#define ZYL_VERSION_STATUS "Under development (unstable)"

/* Where users report bugs: the build's ZYL_BUG_REPORT_URL, which a
   distributor sets (cmake/bug_address.cmake); this placeholder otherwise. */
#ifndef ZYL_BUG_TRACKER_URL
#define ZYL_BUG_TRACKER_URL "https://bugs.zyl-project.example/"
#endif

/* The architecture directory below the home directory, as the command
   lines write it. */
#define ZYL_ARCH_DIR "bin/x64"

/* "4.6.0 Under development (unstable) (2026-02-14)" */
#define ZYL_FILE_VERSION_TEXT \
  ZYL_VERSION_MAJOR "." ZYL_VERSION_MINOR " " ZYL_VERSION_STATUS \
  " (" ZYL_VERSION_YEAR "-" ZYL_VERSION_MONTH "-" ZYL_VERSION_DAY ")"

/* Numeric versions of the version resource: major, minor without its dot,
   the revision modulo 65536 (89420 - 65536), 0. */
#define ZYL_FILE_VERSION_NUMBERS 4, 60, 23884, 0
#define ZYL_PRODUCT_VERSION_NUMBERS 3, 0, 0, 0
#define ZYL_PRODUCT_VERSION_TEXT "3.0.0.0"
/* VS_FF_PRERELEASE, since the status is a development one. */
#define ZYL_VERSION_FILE_FLAGS 0x2L

/* The remaining texts of the version resource. */
#define ZYL_PRODUCT_NAME "Zyl"
#define ZYL_COMPANY_NAME "The Zyl Project"
#define ZYL_COPYRIGHT "Copyright (C) " ZYL_VERSION_YEAR " The Zyl Project"

#endif
