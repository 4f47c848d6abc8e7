// The code page the process runs under, as the byte-wise scans need it.
#ifndef ZYL_SUPPORT_CODE_PAGE_PROCESS_H
#define ZYL_SUPPORT_CODE_PAGE_PROCESS_H

#include "code_page.h"

// The descriptor of the process code page (GetACP), filled from the
// platform on the first call and the same for the rest of the run.
const CodePage &processCodePage(void);

// The descriptor of code page `number` as the platform defines it: its lead
// bytes (IsDBCSLeadByteEx) and its own bytes of the superscript digits.
// UTF-8's is codePageUtf8.
CodePage codePageFromPlatform(unsigned number);

#endif
