// What ZYL_FAULT arms, read from its text, and which call it names.
#include <gtest/gtest.h>

#include <string>

#include "fault_arming.h"

namespace {

// One text and what the parser must make of it. When valid is 0 only the parser's return value is
// checked, so the fields after it are mere fillers.
struct SpecCase {
    const char *text;
    int valid;
    const char *program;
    // A text with no "@" gives -1, which matches a process at any depth; "launcher@0" gives 0,
    // which is a depth like any other.
    int depth;
    const char *call;
    int n;
    FaultAction action;
    // Tells a text that gives no error number from one that does, since error is 0 in the rows
    // without one.
    int hasError;
    unsigned long error;
};

// The number after "fail" may be decimal or hexadecimal: "fail:13" gives 13 and "fail:0x2" gives
// 2, both with hasError 1.
const SpecCase specCases[] = {
    {"Zylcmd:CreateFileA:1:kill", 1, "Zylcmd", -1, "CreateFileA", 1, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:12:fail", 1, "Zylcmd", -1, "CreateFileA", 12, FAULT_FAIL, 0, 0},
    {"Zyl:fopen:3:fail:13", 1, "Zyl", -1, "fopen", 3, FAULT_FAIL, 1, 13},
    {"Zyl:CreateProcessA:1:fail:0x2", 1, "Zyl", -1, "CreateProcessA", 1, FAULT_FAIL, 1, 2},
    {"Zylscript@1:malloc:2:kill", 1, "Zylscript", 1, "malloc", 2, FAULT_KILL, 0, 0},
    {"launcher@0:GetProcAddress:1:fail", 1, "launcher", 0, "GetProcAddress", 1, FAULT_FAIL, 0, 0},
    // Refused: a field missing or empty, a count that is none, an action
    // that is none, an error on a kill or after nothing, a depth that is none.
    {"", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:1", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {":CreateFileA:1:kill", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd::1:kill", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:0:kill", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:-1:kill", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:1x:kill", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:1:stop", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:1:killed", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:1:kill:5", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:1:fail:", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd:CreateFileA:1:fail:5x", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"Zylcmd@:CreateFileA:1:kill", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
    {"@1:CreateFileA:1:kill", 0, "", 0, "", 0, FAULT_KILL, 0, 0},
};

TEST(FaultArming, ReadsWhatItArms)
{
    for (const SpecCase &c : specCases) {
        SCOPED_TRACE(c.text);
        FaultArming arming;
        // The result is compared as a number, so the parser must return exactly 1 or 0. A mismatch
        // ends the whole test, leaving later rows untried.
        ASSERT_EQ(parseFaultArming(c.text, &arming), c.valid);
        if (!c.valid)
            continue;
        EXPECT_STREQ(arming.program, c.program);
        EXPECT_EQ(arming.depth, c.depth);
        EXPECT_STREQ(arming.call, c.call);
        EXPECT_EQ(arming.n, c.n);
        EXPECT_EQ(arming.action, c.action);
        EXPECT_EQ(arming.hasError, c.hasError);
        // Compared even when hasError is 0, so a text without an error number must still leave 0
        // here.
        EXPECT_EQ(arming.error, c.error);
    }
}

// An armed text set against one call: program, depth, call and n describe the call being made, and
// named is the answer expected for it.
struct NamesCase {
    const char *text;
    const char *program;
    int depth;
    const char *call;
    int n;
    int named;
};

const NamesCase namesCases[] = {
    {"Zylcmd:malloc:2:kill", "Zylcmd", 0, "malloc", 2, 1},
    {"Zylcmd:malloc:2:kill", "Zylcmd", 3, "malloc", 2, 1},      // any depth
    {"Zylcmd:malloc:2:kill", "Zylcmd", 0, "malloc", 1, 0},      // another pass
    {"Zylcmd:malloc:2:kill", "Zylcmd", 0, "realloc", 2, 0},     // another call
    {"Zylcmd:malloc:2:kill", "Zyl", 0, "malloc", 2, 0},         // another program
    {"Zylscript@1:malloc:2:kill", "Zylscript", 1, "malloc", 2, 1},
    {"Zylscript@1:malloc:2:kill", "Zylscript", 0, "malloc", 2, 0}, // another depth
};

TEST(FaultArming, NamesOneCallOfOneProcess)
{
    for (const NamesCase &c : namesCases) {
        // Several rows share the same text, so the trace adds the call tried, as in
        // "Zylcmd:malloc:2:kill Zylcmd@3 malloc 2".
        SCOPED_TRACE(std::string(c.text) + " " + c.program + "@" + std::to_string(c.depth) + " " +
                     c.call + " " + std::to_string(c.n));
        FaultArming arming;
        // A refused text would leave nothing meaningful to match, so the test stops here.
        ASSERT_TRUE(parseFaultArming(c.text, &arming));
        EXPECT_EQ(faultArmingNames(&arming, c.program, c.depth, c.call, c.n), c.named);
    }
}

} // namespace
