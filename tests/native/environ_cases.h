// One line of an environment file and what it leaves behind, run both
// against the real C runtime (under Wine) and against a table. Portable.
#ifndef ZYL_TESTS_ENVIRON_CASES_H
#define ZYL_TESTS_ENVIRON_CASES_H

struct EnvironVariable {
    const char *name;
    const char *value;
};

// The environment every case starts from; U is never set.
static const EnvironVariable environCaseVariables[] = {
    {"HOME", "C:/Users/me"}, {"X", "val"}, {"B", "bee"}, {"WIN", "C:\\dir\\sub"},
    {"EMPTY", ""},           {"NL", "a\\\nb"},
};

struct EnvironCase {
    const char *line;     // the whole file, one line
    const char *name;     // the variable looked at afterwards
    const char *preset;   // its value before the file is read, or null
    const char *expected; // its value afterwards, or null for unset
};

static const EnvironCase environCases[] = {
    // Trimming, the split at the first '=', '#' only at the start.
    {"A=1", "A", nullptr, "1"},
    {"   B2  =  hello world   ", "B2", nullptr, "hello world"},
    {"C=1 # note", "C", nullptr, "1 # note"},
    {"A==b", "A", nullptr, "=b"},
    {"MY VAR=1", "MY VAR", nullptr, "1"},
    {"X=new", "X", nullptr, "new"},
    // Silent skips leave the variable as it was.
    {"D=", "D", "old", "old"},
    {"=x", "U", nullptr, nullptr},
    {"# D=1", "D", nullptr, nullptr},
    {"   # D=1", "D", nullptr, nullptr},
    {"Q=${U}", "Q", "old", "old"},
    {"J=${EMPTY-default}", "J", "old", "old"},
    {"Z=${U-}", "Z", "old", "old"},
    // An empty processed value removes the variable.
    {"Q=''", "Q", "old", nullptr},
    {"Q=\"\"", "Q", "old", nullptr},
    // Quotes.
    {"E='quoted value'", "E", nullptr, "quoted value"},
    {"E=\"quoted value\"", "E", nullptr, "quoted value"},
    {"E=' x '", "E", nullptr, " x "},
    {"F='it''s'", "F", nullptr, "its"},
    {"V='abc'def", "V", nullptr, "abcdef"},
    {"S=\"say 'hi'\"", "S", nullptr, "say 'hi'"},
    {"G='a\\'b'", "G", nullptr, "a'b"},
    {"G='a\\b'", "G", nullptr, "a\\b"},
    {"G='a\\\\'", "G", nullptr, "a\\'"},
    {"W=abc'", "W", nullptr, "abc"},
    {"W=ab'c", "W", nullptr, "abc"},
    // Backslashes outside quotes: a run of k gives k - 1.
    {"H=a\\b", "H", nullptr, "ab"},
    {"H=a\\\\b", "H", nullptr, "a\\b"},
    {"H=a\\\\\\\\b", "H", nullptr, "a\\\\\\b"},
    {"H=a\\\\'b c'", "H", nullptr, "a\\'b c"},
    {"H=val\\", "H", nullptr, "val"},
    {"H=\\\"x\\\"", "H", nullptr, "\"x\""},
    // References.
    {"I=${HOME}/x", "I", nullptr, "C:/Users/me/x"},
    {"O=pre${X}post", "O", nullptr, "prevalpost"},
    {"R=${ X }", "R", nullptr, "val"},
    {"Y=${X}${B}${U}!", "Y", nullptr, "valbee!"},
    {"J=${U-default}", "J", nullptr, "default"},
    {"K=${EMPTY:-default}", "K", nullptr, "default"},
    {"K=${X:-y}", "K", nullptr, "val"},
    {"K=${X-y}", "K", nullptr, "val"},
    {"K=${U- a b }", "K", nullptr, " a b"},
    {"L=${U-${B-x}}", "L", nullptr, "bee"},
    {"L=${U:-${X}}", "L", nullptr, "val"},
    {"L=${U-${U-${X}}}", "L", nullptr, "val"},
    {"L=${U-a${X}}", "L", nullptr, "a${X}"},
    {"L=${U-{x}}", "L", nullptr, "{x}"},
    {"AC=${ X :-y}", "AC", nullptr, "y"},
    {"AB=${:-x}", "AB", nullptr, "x"},
    {"M=$A${HOME}", "M", nullptr, "$A${HOME}"},
    {"N=${HOME", "N", nullptr, "${HOME"},
    // Substituted text goes through the quote walk like typed text.
    {"P=${WIN}", "P", nullptr, "C:dirsub"},
    {"T='${X} y'", "T", nullptr, "val y"},
    {"NL2=${NL}", "NL2", nullptr, "ab"},
};

#endif
