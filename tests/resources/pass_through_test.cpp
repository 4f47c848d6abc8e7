// Non-ASCII arguments and long installation paths, through every program to
// the stand-in that ends the chain. Both rest on the programs' manifests: the
// UTF-8 code page (otherwise the narrow argv loses what the code page cannot
// hold) and long-path awareness.
#include <stdexcept>

#include <gtest/gtest.h>

#include "harness.h"

using namespace zyltest;

namespace {

// Accented Latin, Greek, CJK and an emoji (outside the BMP), some with blanks.
const std::vector<std::string> unicodeArguments = {
    "café crème à la Noël",
    "Ελληνικά",
    "漢字とかな 中文",
    "🙂",
    "naïve Ωμέγα 東京 😀 ß",
};
const std::string scriptName = "scrïpt Ωμέγα 日本.Zyl";

struct Placement {
    std::string path; // below the installation root
    std::string target;
};

enum class Reached { Recorder, Library };

struct Route {
    std::string name;
    std::vector<Placement> placed;
    std::string program;              // what the test starts, below the root
    std::vector<std::string> leading; // arguments before the Unicode ones
    Reached reached;
    std::string standin; // the program (or library) that records
};

void PrintTo(const Route &route, std::ostream *out)
{
    *out << route.name;
}

std::vector<Route> routes()
{
    std::vector<Route> out = {
        {"LauncherAsZyl",
         {{"bin\\Zyl.exe", "Zyllauncher"}, {"bin\\x64\\Zyl.exe", "zylrecorder"}},
         "bin\\Zyl.exe", {}, Reached::Recorder, "Zyl.exe"},
        {"LauncherAsZylscript",
         {{"bin\\Zylscript.exe", "Zyllauncher"}, {"bin\\x64\\Zylscript.exe", "zylrecorder"}},
         "bin\\Zylscript.exe", {}, Reached::Recorder, "Zylscript.exe"},
    };
    out.push_back({"Zyl",
                   {{"bin\\x64\\Zyl.exe", "Zyl"}, {"bin\\x64\\Zylterm.exe", "zylrecorder"}},
                   "bin\\x64\\Zyl.exe", {}, Reached::Recorder, "Zylterm.exe"});
    out.push_back({"LauncherThenZyl",
                   {{"bin\\Zyl.exe", "Zyllauncher"},
                    {"bin\\x64\\Zyl.exe", "Zyl"},
                    {"bin\\x64\\Zylterm.exe", "zylrecorder"}},
                   "bin\\Zyl.exe", {}, Reached::Recorder, "Zylterm.exe"});
    out.push_back({"ZylCmdOpen",
                   {{"bin\\x64\\Zyl.exe", "Zyl"}, {"bin\\x64\\open.exe", "zylrecorder"}},
                   "bin\\x64\\Zyl.exe", {"CMD", "open"}, Reached::Recorder, "open.exe"});
    out.push_back({"ZylcmdOpen",
                   {{"bin\\x64\\Zylcmd.exe", "Zylcmd"}, {"bin\\x64\\open.exe", "zylrecorder"}},
                   "bin\\x64\\Zylcmd.exe", {"open"}, Reached::Recorder, "open.exe"});
    const std::vector<Placement> script = {{"bin\\x64\\Zylscript.exe", "Zylscript"},
                                           {"bin\\x64\\Zyl.dll", "zylstandinzyl"},
                                           {"bin\\x64\\Zylgraphapp.dll", "zylstandingraphapp"}};
    out.push_back({"Zylscript", script, "bin\\x64\\Zylscript.exe", {scriptName},
                   Reached::Library, "Zyl.dll"});
    std::vector<Placement> launched = script;
    launched.push_back({"bin\\Zylscript.exe", "Zyllauncher"});
    out.push_back({"LauncherThenZylscript", launched, "bin\\Zylscript.exe", {scriptName},
                   Reached::Library, "Zyl.dll"});
    return out;
}

// Where the installation goes. Measured under Wine 8.0: a program whose full
// path has up to 259 characters (MAX_PATH less its NUL) starts; from 260 on
// CreateProcess fails (error 3 or 123), also when it is given the 8.3 form of
// that path (Wine maps it back to the long one) or its \\?\ form (whose four
// characters count against the same limit); the long-path awareness of the
// manifest changes nothing. Files and folders at such paths can be made and
// copied. A current directory of up to 258 characters works. "AtLimit" puts the route's longest program exactly
// at 259 characters, "Beyond260" puts the root itself past 260.
enum class Layout { Usual, AtLimit, AtLimitWithBlanks, Beyond, BeyondWithBlanks };
const int longestStartablePath = 259;
const int beyondRootLength = 270;

const char *layoutName(Layout layout)
{
    switch (layout) {
    case Layout::Usual: return "Usual";
    case Layout::AtLimit: return "AtLimit";
    case Layout::AtLimitWithBlanks: return "AtLimitWithBlanks";
    case Layout::Beyond: return "Beyond260";
    case Layout::BeyondWithBlanks: return "Beyond260WithBlanks";
    }
    return "?";
}

void PrintTo(Layout layout, std::ostream *out)
{
    *out << layoutName(layout);
}

bool beyond(Layout layout)
{
    return layout == Layout::Beyond || layout == Layout::BeyondWithBlanks;
}

std::string tempFolder()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    return narrow(temp);
}

// A root of exactly `length` characters, padded with folders of at most 40
// characters (with blanks when asked, so they have 8.3 short forms).
Tree paddedTree(const std::string &label, size_t length, bool blanks)
{
    std::string root = processFolder(blanks) + "\\" + uniqueName(label, '-');
    const std::string filler = blanks ? "long folder name " : "longfoldername";
    while (root.size() < length) {
        size_t remaining = length - root.size();
        if (remaining < 2) {
            root += 'x';
            continue;
        }
        size_t chunk = std::min<size_t>(remaining - 1, 40);
        std::string part;
        while (part.size() < chunk)
            part += filler;
        part.resize(chunk);
        if (part.back() == ' ') // Windows drops trailing blanks of a name
            part.back() = 'x';
        root += "\\" + part;
    }
    return treeAt(root);
}

Tree treeFor(const Route &route, Layout layout)
{
    size_t longest = 0;
    for (const Placement &placement : route.placed)
        longest = std::max(longest, placement.path.size());
    switch (layout) {
    case Layout::Usual: return makeTree("resources " + route.name);
    case Layout::AtLimit:
    case Layout::AtLimitWithBlanks:
        return paddedTree(route.name, longestStartablePath - 1 - longest,
                          layout == Layout::AtLimitWithBlanks);
    case Layout::Beyond:
    case Layout::BeyondWithBlanks:
        return paddedTree(route.name, beyondRootLength, layout == Layout::BeyondWithBlanks);
    }
    throw std::logic_error("layout");
}

// Starts the recorder itself from the root: why the platform cannot start a
// program there, or "" when it can.
std::string platformStartFailure(const Tree &tree)
{
    placeProgram(tree, "probe.exe", "zylrecorder");
    try {
        runLine(tree, quoteArgument(tree.root + "\\probe.exe") + " --help", {}, tempFolder());
    } catch (const std::runtime_error &failure) {
        std::string text = failure.what();
        return text.substr(text.rfind(": ") + 2);
    }
    clearLog(tree);
    return "";
}

std::vector<std::string> tail(const std::vector<std::string> &all, size_t count)
{
    if (all.size() < count)
        return all;
    return std::vector<std::string>(all.end() - (std::ptrdiff_t)count, all.end());
}

class PassThrough : public testing::TestWithParam<std::tuple<Route, Layout>> {
protected:
    Tree tree;
};

TEST_P(PassThrough, UnicodeArgumentsReachTheStandInByteForByte)
{
    const Route &route = std::get<0>(GetParam());
    Layout layout = std::get<1>(GetParam());
    tree = treeFor(route, layout);
    if (beyond(layout)) {
        ASSERT_GT(tree.root.size(), 260u);
        std::string failure = platformStartFailure(tree);
        if (!failure.empty())
            GTEST_SKIP() << "the platform starts no program whose path has 260 characters or "
                            "more, whatever the manifest says (CreateProcessW: "
                         << failure << " for a path of " << tree.root.size() + 10
                         << " characters)";
    }
    for (const Placement &placement : route.placed)
        placeProgram(tree, placement.path, placement.target);

    std::vector<std::string> args = route.leading;
    args.insert(args.end(), unicodeArguments.begin(), unicodeArguments.end());
    // A root past the limit cannot be the current directory either.
    std::string cwd = beyond(layout) ? tempFolder() : "";
    RunResult result = run(tree, tree.root + "\\" + route.program, args, {}, cwd);
    EXPECT_EQ(result.status, 0u) << result.err;
    EXPECT_EQ(result.err, "");

    std::vector<nlohmann::json> recorded = records(tree);
    if (route.reached == Reached::Recorder) {
        ASSERT_EQ(recorded.size(), 1u) << result.err;
        const nlohmann::json &record = recorded[0];
        EXPECT_EQ(_stricmp(record.at("program").get<std::string>().c_str(),
                           route.standin.c_str()),
                  0)
            << record.at("program");
        EXPECT_EQ(tail(argvOf(record), unicodeArguments.size()), unicodeArguments)
            << record.at("commandLine");
        return;
    }
    // Zylscript hands its front-end vector to the library in-process.
    const nlohmann::json *options = nullptr;
    for (const nlohmann::json &record : recorded)
        if (record.value("call", "") == "cmdlineoptions")
            options = &record;
    ASSERT_NE(options, nullptr) << result.err;
    std::vector<std::string> vector = options->at("args").at(1).get<std::vector<std::string>>();
    auto args_at = std::find(vector.begin(), vector.end(), "--args");
    ASSERT_NE(args_at, vector.end());
    EXPECT_NE(std::find(vector.begin(), args_at, "--file=" + scriptName), args_at);
    EXPECT_EQ(std::vector<std::string>(args_at + 1, vector.end()), unicodeArguments);
}

std::string caseName(const testing::TestParamInfo<std::tuple<Route, Layout>> &info)
{
    return std::get<0>(info.param).name + "_" + layoutName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Routes, PassThrough,
                         testing::Combine(testing::ValuesIn(routes()),
                                          testing::Values(Layout::Usual, Layout::AtLimit,
                                                          Layout::AtLimitWithBlanks,
                                                          Layout::Beyond,
                                                          Layout::BeyondWithBlanks)),
                         caseName);

} // namespace
