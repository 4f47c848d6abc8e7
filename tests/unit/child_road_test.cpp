// The road a command takes, decided from what its program resolves to, with
// the file system replaced by a table, and the one line rendered for it.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "child_road.h"
#include "child_word.h"
#include "processor_text.h"
#include "refusal_text.h"
#include "utf16_units.h"

namespace {

// program as named -> the file the processor would run
const std::map<std::string, std::string> files = {
    {"tool", "C:\\t\\tool.exe"},
    {"C:\\t\\tool.exe", "C:\\t\\tool.exe"},
    {"C:\\t\\tool", "C:\\t\\tool.exe"},
    {"zb", "C:\\t\\zb.bat"},
    {"del_old", "C:\\w\\del_old.bat"},
    {"echo.bat", "C:\\w\\echo.bat"},
    {"C:\\t\\zb.bat", "C:\\t\\zb.bat"},
    {"C:\\t\\ZB.CMD", "C:\\t\\ZB.CMD"},
    {"C:\\t\\zb", "C:\\t\\zb.bat"},
    {"C:\\t\\zb.bat. .", "C:\\t\\zb.bat. ."},
    {"C:\\100%\\zb.bat", "C:\\100%\\zb.bat"},
    // What a resolver that took them as they are would find.
    {"a\" x \"tool", "C:\\t\\tool.exe"},
    {"C:\\t\\tool\"", "C:\\t\\tool.exe"},
    {"nul.bat", "\\\\.\\nul"},
    {"con", "\\\\.\\con"},
    {"sub\\com1.txt", "\\\\.\\com1"},
};

char *lookUp(const char *program, size_t length, void *)
{
    auto found = files.find(std::string(program, length));
    return found == files.end() ? nullptr : strdup(found->second.c_str());
}

const char processor[] = "C:\\w\\cmd.exe";

struct RoadCase {
    std::string program;
    int quoted;
    std::string words;
    RoadKind kind;
    std::string line; // the line handed to the platform; "" not checked
};

Road roadFor(const std::string &program, int quoted, const std::string &words)
{
    ChildCommand command;
    clearChildCommand(&command);
    command.program = program.c_str();
    command.programQuoted = quoted;
    command.fixedWords = words.c_str();
    Road road;
    chooseRoad(&command, processor, lookUp, nullptr, &road);
    return road;
}

TEST(CommandRoad, FollowsWhatTheProgramResolvesToHoweverItIsNamed)
{
    const std::string hostile = R"( "a\" & perl INJECTED & \"")";
    const std::string cmd = "\"C:\\w\\cmd.exe\" /d /v:off /s /c ";
    const RoadCase cases[] = {
        {"tool", 0, hostile, ROAD_DIRECT, "tool" + hostile},
        {"C:\\t\\tool.exe", 1, " \"%PATH%\"", ROAD_DIRECT, "\"C:\\t\\tool.exe\" \"%PATH%\""},
        {"C:\\t\\tool", 0, " \"!TMP!\"", ROAD_DIRECT, "C:\\t\\tool \"!TMP!\""},
        // A batch script, by word or by any spelling of its path, is named
        // to the processor by its full path.
        {"zb", 0, " \"ok\"", ROAD_PROCESSOR, cmd + "\"\"C:\\t\\zb.bat\" \"ok\"\""},
        {"zb", 0, " \"!TMP!\"", ROAD_PROCESSOR, cmd + "\"\"C:\\t\\zb.bat\" \"!TMP!\"\""},
        {"zb", 0, hostile, ROAD_REFUSED, ""},
        {"C:\\t\\zb.bat", 1, " \"ok\"", ROAD_PROCESSOR, cmd + "\"\"C:\\t\\zb.bat\" \"ok\"\""},
        {"C:\\t\\zb.bat", 1, hostile, ROAD_REFUSED, ""},
        {"C:\\t\\zb.bat", 0, " \"%PATH%\"", ROAD_REFUSED, ""},
        {"C:\\t\\ZB.CMD", 1, " \"a\nb\"", ROAD_REFUSED, ""},
        {"C:\\t\\zb", 1, " \"%%\"", ROAD_REFUSED, ""},
        {"C:\\t\\zb.bat. .", 1, " \"a\"", ROAD_PROCESSOR, cmd + "\"\"C:\\t\\zb.bat. .\" \"a\"\""},
        {"C:\\100%\\zb.bat", 1, " \"a\"", ROAD_REFUSED, ""},
        // A script whose name begins like a command of the processor's is
        // still the script; so is one named like a command with an extension.
        {"del_old", 0, " \"victim.txt\"", ROAD_PROCESSOR,
         cmd + "\"\"C:\\w\\del_old.bat\" \"victim.txt\"\""},
        {"echo.bat", 0, " \"x\"", ROAD_PROCESSOR, cmd + "\"\"C:\\w\\echo.bat\" \"x\"\""},
        // Exactly a command of the processor's: handed to it by that name.
        {"set", 0, " \"X\"", ROAD_BUILTIN, cmd + "\"set \"X\"\""},
        {"SET", 0, " \"!X!\"", ROAD_BUILTIN, cmd + "\"SET \"!X!\"\""},
        {"set", 0, " \"%X%\"", ROAD_REFUSED, ""},
        // Nothing of that name, by word or by path: nothing starts.
        {"no-such", 0, " \"a\"", ROAD_NOT_FOUND, "no-such \"a\""},
        {"del_cache", 0, " \"victim.txt\"", ROAD_NOT_FOUND, ""},
        {"C:\\t\\missing.exe", 1, " \"a\"", ROAD_NOT_FOUND, ""},
        {"C:\\t\\missing.bat", 1, " \"%PATH%\"", ROAD_NOT_FOUND, ""},
        {"no\"such", 1, " \"a\"", ROAD_NOT_FOUND, ""},
        // A name holding a double quote is not looked for, even where the
        // text it holds would resolve: written as typed, it would add words.
        {"a\" x \"tool", 0, " \"a\"", ROAD_NOT_FOUND, ""},
        {"C:\\t\\tool\"", 0, "", ROAD_NOT_FOUND, ""},
        // Nor a device, with any extension, in any folder.
        {"nul.bat", 0, " \"a\"", ROAD_NOT_FOUND, "nul.bat \"a\""},
        {"con", 0, "", ROAD_NOT_FOUND, ""},
        {"sub\\com1.txt", 0, "", ROAD_NOT_FOUND, ""},
        {"", 0, " \"a\"", ROAD_REFUSED, ""},
    };
    for (const RoadCase &c : cases) {
        Road road = roadFor(c.program, c.quoted, c.words);
        std::string label = c.program + c.words;
        EXPECT_EQ(road.kind, c.kind) << label;
        EXPECT_EQ(road.kind == ROAD_REFUSED, road.reason != nullptr) << label;
        ASSERT_NE(road.commandLine, nullptr) << label;
        if (!c.line.empty()) {
            EXPECT_EQ(std::string(road.commandLine), c.line) << label;
        }
        if (road.kind == ROAD_DIRECT) {
            EXPECT_STREQ(road.application, road.file) << label;
        }
        if (road.kind == ROAD_PROCESSOR || road.kind == ROAD_BUILTIN) {
            EXPECT_STREQ(road.application, processor) << label;
        }
        if (road.kind == ROAD_NOT_FOUND) {
            EXPECT_EQ(road.file, nullptr) << label;
            EXPECT_EQ(road.application, nullptr) << label;
        }
        releaseRoad(&road);
    }
}

// The argument vector, kept as given, rendered on the road taken: each
// argument quoted for the runtime after its separator, and on the
// processor's road checked as it is rendered, the quote state running on
// from one argument to the next.
TEST(CommandRoad, RendersTheArgumentVectorOnItsRoad)
{
    const std::string cmd = "\"C:\\w\\cmd.exe\" /d /v:off /s /c ";
    struct VectorCase {
        std::string program;
        const char *leading; // a bare script word, or null
        const char *separator;
        std::vector<std::string> args;
        RoadKind kind;
        std::string line; // "" not checked
    };
    const VectorCase cases[] = {
        {"tool", nullptr, " ", {"a b", "", "c\\", "%X%&"}, ROAD_DIRECT,
         R"(tool "a b" "" "c\\" "%X%&")"},
        {"zb", nullptr, " ", {"ok", "x y"}, ROAD_PROCESSOR, cmd + R"(""C:\t\zb.bat" "ok" "x y"")"},
        {"zb", nullptr, "nextArg", {"v", "w"}, ROAD_PROCESSOR,
         cmd + R"(""C:\t\zb.bat"nextArg"v"nextArg"w"")"},
        {"zb", "s.sh", " ", {"a"}, ROAD_PROCESSOR, cmd + R"(""C:\t\zb.bat" s.sh "a"")"},
        {"zb", nullptr, " ", {"a&b", "(x)", "^"}, ROAD_PROCESSOR, ""},
        {"zb", nullptr, " ", {"a\" & perl INJECTED & \""}, ROAD_REFUSED, ""},
        {"zb", nullptr, " ", {"ok", "%PATH%"}, ROAD_REFUSED, ""},
        {"zb", "%x%.sh", " ", {}, ROAD_REFUSED, ""},
        // Each argument alone is harmless; together the first one's odd
        // quote leaves the second's '&' outside double quotes.
        {"zb", nullptr, " ", {"a\"", "&"}, ROAD_REFUSED, ""},
        {"set", nullptr, " ", {"a\"", "|"}, ROAD_REFUSED, ""},
        {"set", nullptr, " ", {"X"}, ROAD_BUILTIN, cmd + R"("set "X"")"},
    };
    for (const VectorCase &c : cases) {
        std::vector<const char *> argv;
        for (const std::string &arg : c.args)
            argv.push_back(arg.c_str());
        ChildCommand command;
        clearChildCommand(&command);
        command.program = c.program.c_str();
        command.leadingArgument = c.leading;
        command.leadingBare = 1;
        setArguments(&command, c.separator, 0, (int)argv.size(), argv.data());
        Road road;
        chooseRoad(&command, processor, lookUp, nullptr, &road);
        std::string label = c.program + " " + std::to_string(c.args.size());
        EXPECT_EQ(road.kind, c.kind) << label;
        ASSERT_NE(road.commandLine, nullptr) << label;
        if (!c.line.empty()) {
            EXPECT_EQ(std::string(road.commandLine), c.line) << label;
        }
        // The reason is the one the whole text the processor runs gives.
        if (road.kind == ROAD_REFUSED) {
            const char *runs = road.commandLine + cmd.size() + 1;
            EXPECT_STREQ(road.reason, processorHazard(runs)) << label;
        }
        releaseRoad(&road);
    }
}

// Only the direct road lets the child's own children break away, unless
// the command asks for its whole tree.
TEST(CommandRoad, TiesTheWholeTreeOffTheDirectRoadOrWhenAsked)
{
    ChildCommand command;
    clearChildCommand(&command);
    const std::pair<RoadKind, int> bare[] = {
        {ROAD_DIRECT, 0}, {ROAD_PROCESSOR, 1}, {ROAD_BUILTIN, 1}};
    for (const auto &c : bare) {
        command.wholeTree = 0;
        EXPECT_EQ(tiesWholeTree(&command, c.first), c.second) << c.first;
        command.wholeTree = 1;
        EXPECT_EQ(tiesWholeTree(&command, c.first), 1) << c.first;
    }
}

// Why a name is no program, for the trace; a name merely not found has no
// such reason.
TEST(CommandRoad, SaysWhyANameCannotNameAProgram)
{
    const std::pair<std::string, const char *> cases[] = {
        {"a\" x \"tool", "its name holds a double quote, which no file name can hold"},
        {"nul.bat", "it names a device"},
        {"sub\\com1.txt", "it names a device"},
        {"no-such", nullptr},
    };
    for (const auto &c : cases) {
        Road road = roadFor(c.first, 0, "");
        EXPECT_EQ(road.kind, ROAD_NOT_FOUND) << c.first;
        if (c.second)
            EXPECT_STREQ(road.unnamed, c.second) << c.first;
        else
            EXPECT_EQ(road.unnamed, nullptr) << c.first;
        releaseRoad(&road);
    }
}

TEST(CommandRoad, MeasuresEachRoadAgainstItsOwnLimit)
{
    // The processor's line: "C:\w\cmd.exe" /d /v:off /s /c ""C:\t\zb.bat" <words>"
    const size_t processorFixed = strlen("\"C:\\w\\cmd.exe\" /d /v:off /s /c \"\"C:\\t\\zb.bat\"\"");
    // The direct line: tool <words>, with its terminator.
    const size_t directFixed = strlen("tool") + 1;
    struct LimitCase {
        std::string program;
        size_t words;
        RoadKind kind;
    };
    const LimitCase cases[] = {
        {"zb", PROCESSOR_LINE_UNITS - processorFixed, ROAD_PROCESSOR},
        {"zb", PROCESSOR_LINE_UNITS - processorFixed + 1, ROAD_TOO_LONG},
        {"tool", PROCESS_LINE_UNITS - directFixed, ROAD_DIRECT},
        {"tool", PROCESS_LINE_UNITS - directFixed + 1, ROAD_TOO_LONG},
    };
    for (const LimitCase &c : cases) {
        Road road = roadFor(c.program, 0, " " + std::string(c.words - 1, 'a'));
        EXPECT_EQ(road.kind, c.kind) << c.program << " " << c.words;
        releaseRoad(&road);
    }
    // Counted as the platform counts: in UTF-16 units.
    std::string wide;
    for (size_t i = 0; i < (PROCESSOR_LINE_UNITS - processorFixed) / 2; i++)
        wide += "\xf0\x9f\x98\x80"; // one surrogate pair
    Road road = roadFor("zb", 0, wide);
    EXPECT_EQ(road.kind, ROAD_PROCESSOR);
    releaseRoad(&road);
    road = roadFor("zb", 0, wide + "\xc3\xa9\xc3\xa9");
    EXPECT_EQ(road.kind, ROAD_TOO_LONG);
    releaseRoad(&road);
}

// A refusal names where the processor's hazard sits: an argument by its
// number on the front end's own line (the vector counted from its first,
// a leading script word by its own), the program's path, or the home its
// path and words were written from.
TEST(CommandRoad, NamesWhereTheHazardSits)
{
    struct PlaceCase {
        const char *label;
        const char *program;
        const char *home;
        const char *fixed;
        const char *leading;
        int leadingNumber;
        std::vector<std::string> args;
        RefusedPart part;
        int number;
        const char *text; // null: none shown
    };
    const PlaceCase cases[] = {
        {"third argument", "zb", nullptr, nullptr, nullptr, 0, {"a", "b", "50%"},
         REFUSED_ARGUMENT, 5, "50%"},
        {"first argument", "zb", nullptr, nullptr, nullptr, 0, {"x\nb"}, REFUSED_ARGUMENT, 3,
         "x\nb"},
        // An embedded quote leaves the next argument's '&' unquoted: that one
        // is where the processor would split.
        {"after a quote", "zb", nullptr, nullptr, nullptr, 0, {"x\" ", "a&b"},
         REFUSED_ARGUMENT, 4, "a&b"},
        {"script word", "zb", nullptr, nullptr, "100%.sh", 2, {"x"}, REFUSED_ARGUMENT, 2,
         "100%.sh"},
        {"program path", "C:\\100%\\zb.bat", nullptr, nullptr, nullptr, 0, {"x"},
         REFUSED_PROGRAM, 0, "C:\\100%\\zb.bat"},
        {"home's program", "C:\\100%\\zb.bat", "C:\\100%", nullptr, nullptr, 0, {"x"},
         REFUSED_HOME, 0, "C:\\100%"},
        {"home in words", "zb", "C:\\a&b", " C:\\a&b\\etc", nullptr, 0, {"x"}, REFUSED_HOME,
         0, "C:\\a&b"},
        {"own words", "zb", "C:\\h", " 1&2", nullptr, 0, {"x"}, REFUSED_WORDS, 0, nullptr},
    };
    for (const PlaceCase &c : cases) {
        std::vector<const char *> argv = {"Zyl", "CMD", "zb"};
        for (const std::string &arg : c.args)
            argv.push_back(arg.c_str());
        ChildCommand command;
        clearChildCommand(&command);
        command.program = c.program;
        command.home = c.home;
        command.fixedWords = c.fixed;
        command.leadingArgument = c.leading;
        command.leadingBare = 1;
        command.leadingNumber = c.leadingNumber;
        setArguments(&command, " ", 3, (int)argv.size(), argv.data());
        Road road;
        chooseRoad(&command, processor, lookUp, nullptr, &road);
        ASSERT_EQ(road.kind, ROAD_REFUSED) << c.label;
        EXPECT_EQ(road.refusedPart, c.part) << c.label;
        EXPECT_EQ(road.refusedNumber, c.number) << c.label;
        if (c.text)
            EXPECT_STREQ(road.refusedText, c.text) << c.label;
        else
            EXPECT_EQ(road.refusedText, nullptr) << c.label;
        releaseRoad(&road);
    }
}

// The message names what was refused and the way out; the line as a whole
// keeps the plain form.
TEST(CommandRoad, RefusalSaysWhatAndTheWayOut)
{
    const char why[] = "it holds '%', which the command processor expands";
    struct MessageCase {
        RefusedPart part;
        int number;
        const char *shown;
        const char *reason;
        const char *message;
    };
    const MessageCase cases[] = {
        {REFUSED_ARGUMENT, 3, "50%", why,
         "command not run: argument 3 (50%): it holds '%', which the command processor "
         "expands; pass it to a program rather than to a script, or write it into a file the "
         "script reads\n"},
        {REFUSED_ARGUMENT, 0, "a\\u000Ab", "it holds a line break, which ends a command",
         "command not run: an argument (a\\u000Ab): it holds a line break, which ends a "
         "command; pass it to a program rather than to a script, or write it into a file the "
         "script reads\n"},
        {REFUSED_PROGRAM, 0, "C:\\100%\\zb.bat", why,
         "command not run: the program's path (C:\\100%\\zb.bat): it holds '%', which the "
         "command processor expands; move the script to a folder whose path holds no such "
         "character\n"},
        {REFUSED_HOME, 0, "C:\\100%", why,
         "command not run: the home's path (C:\\100%): it holds '%', which the command "
         "processor expands; install into a folder whose path holds no such character\n"},
        {REFUSED_WORDS, 0, nullptr, why,
         "command not run: the command's own words: it holds '%', which the command processor "
         "expands\n"},
        {REFUSED_LINE, 0, nullptr, "it names no program", "command not run: it names no program\n"},
        {REFUSED_FOLDER, 0, "\\\\srv\\share\\w", "ignored",
         "command not run: the current folder (\\\\srv\\share\\w) is a network path, and the "
         "command processor would run the line in the Windows folder instead (its "
         "DisableUNCCheck is not set); run it from a folder on a drive (a mapped drive letter "
         "will do), or set DisableUNCCheck\n"},
    };
    for (const MessageCase &c : cases) {
        char message[1024];
        size_t length = composeRefusal(message, sizeof message, c.part, c.number, c.shown,
                                       c.reason);
        EXPECT_STREQ(message, c.message);
        EXPECT_EQ(length, strlen(c.message));
    }
    // snprintf's contract: cut to the buffer, the whole length told.
    char small[20];
    size_t length = composeRefusal(small, sizeof small, REFUSED_ARGUMENT, 3, "50%", why);
    EXPECT_EQ(std::string(small), std::string(cases[0].message).substr(0, 19));
    EXPECT_EQ(length, strlen(cases[0].message));
}

TEST(CommandRoad, CountsAsThePlatformCounts)
{
    EXPECT_EQ(utf16Units(""), 0u);
    EXPECT_EQ(utf16Units("abc"), 3u);
    EXPECT_EQ(utf16Units("\xc3\xa9\xe4\xb8\xad"), 2u); // two basic-plane characters
    EXPECT_EQ(utf16Units("\xf0\x9f\x98\x80"), 2u);     // one surrogate pair
}

} // namespace
