// Staged trees whose front ends run under a code page other than UTF-8, as
// on a system that ignores the programs' UTF-8 setting: copies whose
// manifest names a code page the system does not know run under the one of
// the Unix locale that Wine starts them in (C.UTF-8 gives 1252, ja_JP gives
// 932). The stand-ins keep the UTF-8 setting and record what they got as
// UTF-16 converted to UTF-8, so every record reads the same in any run.
// A Wine process takes its locale from the Unix environment it was started
// in, and its children inherit it: a run under 932 is a test program of its
// own, started in the Japanese locale.
#ifndef ZYL_TESTS_CODE_PAGE_TREE_H
#define ZYL_TESTS_CODE_PAGE_TREE_H

#include <string>

#include "dispatch_tree.h"
#include "harness.h"

namespace zyltest {

enum CodePageRun { RUN_UTF8, RUN_1252, RUN_932 };

// "UTF-8", "1252", "932": for test names and messages.
const char *runName(CodePageRun run);
// The code page GetACP() gives the altered copies in that run.
unsigned runCodePage(CodePageRun run);

// The code page of the Unix locale the run's test program was started in
// (which every program it starts inherits): what an altered copy runs under.
unsigned localeCodePage(CodePageRun run);

// A copy of the program of `target` at `relativePath` whose manifest's
// code-page value the system does not know.
void placeWithoutUtf8Setting(const Tree &tree, const std::string &relativePath,
                             const std::string &target);

// The dispatcher's tree with Zylscript's programs, the library stand-ins
// and the adapter added (Zylscript's launcher as bin\Zylscript.exe), every
// front end altered unless the run is UTF-8's, and a probe (the recorder,
// altered) at probe\acp.exe that records the code page it ran under.
Staged stageCodePageTree(const std::string &label, CodePageRun run);

// The code page the probe of a staged tree reports; 0 when it left no
// record.
unsigned probedCodePage(const Staged &staged);

// UTF-8 text in the run's code page (as a file written there holds it).
std::string inCodePage(const std::string &utf8, CodePageRun run);

} // namespace zyltest

#endif
