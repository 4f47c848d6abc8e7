// Which tool.exe runs for `Zylcmd tool`, with copies of the recorder in
// several folders and PATH written in many ways: the one the command
// processor itself runs for `cmd /c tool` with the same folder and PATH.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch_tree.h"
#include "harness.h"

using namespace zyltest;

namespace {

const char *const toolFolders[] = {"a;b", "a", "d1", "d2", "sp ace", "up", "work\\rel",
                                   "work\\ d1"};

std::string lower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c - 'A' + 'a');
    return text;
}

std::string longPath(const std::string &path)
{
    std::vector<wchar_t> full(32768);
    DWORD length = GetLongPathNameW(widen(path).c_str(), full.data(), 32768);
    return length > 0 && length < 32768 ? narrow(std::wstring(full.data(), length)) : path;
}

class Search : public ::testing::Test {
protected:
    void SetUp() override
    {
        staged = stageDispatchTree("search");
        root = staged.tree.root;
        work = root + "\\work";
        for (const char *folder : toolFolders)
            placeProgram(staged.tree, std::string(folder) + "\\tool.exe", "zylrecorder");
    }

    // The folder below the root whose tool.exe ran, or "<none>".
    std::string ranFrom()
    {
        std::vector<nlohmann::json> seen = records(staged.tree);
        clearLog(staged.tree);
        if (seen.empty())
            return "<none>";
        if (seen.size() > 1)
            return "<" + std::to_string(seen.size()) + " records>";
        std::string module = lower(longPath(seen[0].at("module").get<std::string>()));
        std::string prefix = lower(longPath(root)) + "\\";
        if (module.rfind(prefix, 0) != 0)
            return module;
        module = module.substr(prefix.size());
        return module.substr(0, module.rfind("\\tool.exe"));
    }

    // What ran, and after a blank the run's status and standard error, so
    // that a failure says what the program said.
    std::string zylcmdRuns(const EnvChanges &env)
    {
        clearLog(staged.tree);
        RunResult result = run(staged.tree, staged.zylcmd, {"tool"}, env, work);
        EXPECT_EQ(result.out, "");
        last = "status " + std::to_string(result.status) + ": " + result.err;
        return ranFrom();
    }

    std::string processorRuns(const EnvChanges &env)
    {
        clearLog(staged.tree);
        RunResult result = runLine(staged.tree, "cmd.exe /c tool", env, work);
        last = "status " + std::to_string(result.status) + ": " + result.err;
        return ranFrom();
    }

    std::string last; // the status and standard error of the last run

    Staged staged;
    std::string root;
    std::string work;
};

struct SearchCase {
    const char *what;
    std::string path;     // "@" stands for the tree's root
    const char *expected; // the folder below the root, or "<none>"
    bool processorAgrees; // under Wine; see below where it does not
};

std::string withRoot(std::string text, const std::string &root)
{
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + root.size()))
        text.replace(at, 1, root);
    return text;
}

TEST_F(Search, FindsWhatTheProcessorRunsForEachFormOfPath)
{
    const SearchCase cases[] = {
        {"a quoted entry holding ';'", "\"@\\a;b\"", "a;b", true},
        {"the same unquoted: two entries", "@\\a;b", "a", true},
        {"a plain entry", "@\\d2;@\\d1", "d2", true},
        {"a leading blank: part of the name", " @\\d1", "<none>", true},
        {"a leading blank in quotes", "\" @\\d1\"", "<none>", true},
        {"a tab", "\t@\\d1", "<none>", true},
        {"a trailing blank", "@\\d1 ", "d1", true},
        {"a trailing blank in quotes", "\"@\\d1 \"", "d1", true},
        {"a blank after the closing quote", "\"@\\d1\" ", "<none>", true},
        {"a trailing backslash", "@\\d1\\", "d1", true},
        {"a trailing slash", "@\\d1/", "d1", true},
        {"two trailing backslashes", "@\\d1\\\\", "d1", true},
        {"a trailing dot", "@\\d1.", "d1", true},
        {"a trailing \\.", "@\\d1\\.", "d1", true},
        {"slashes", "@/d1", "d1", true},
        {"a blank inside the name", "@\\sp ace", "sp ace", true},
        {"quotes inside an entry", "@\\d\"1\"", "<none>", true},
        {"an unclosed quote takes the rest", "\"@\\d1;@\\d2", "<none>", true},
        {"a relative entry", "rel", "work\\rel", true},
        {"a relative entry with ..", "..\\up", "up", true},
        {"a relative entry with a leading blank", " d1", "work\\ d1", true},
        {"a relative entry through ..", "..\\d1\\..\\d2", "d2", true},
        {"a trailing separator", "@\\nothere;@\\d2;", "d2", true},
        // Wine's processor ends its search at the first empty entry (and
        // then runs nothing, with status 0); the entries after one count.
        {"an empty entry", ";@\\d1", "d1", false},
        {"two empty entries", "@\\nothere;;@\\d2", "d2", false},
        {"an empty pair of quotes", "\"\";@\\d2", "d2", false},
    };
    for (const SearchCase &c : cases) {
        EnvChanges env = {{"PATH", withRoot(c.path, root)}};
        EXPECT_EQ(zylcmdRuns(env), c.expected) << c.what << ": PATH=" << c.path << "\n" << last;
        if (c.processorAgrees) {
            EXPECT_EQ(processorRuns(env), c.expected)
                << "cmd: " << c.what << ": PATH=" << c.path << "\n" << last;
        }
    }
}

TEST_F(Search, TheCurrentFolderComesFirstUnlessTheVariableSaysNo)
{
    placeProgram(staged.tree, "work\\tool.exe", "zylrecorder");
    EnvChanges env = {{"PATH", root + "\\d1"}};
    EXPECT_EQ(zylcmdRuns(env), "work");
    EXPECT_EQ(processorRuns(env), "work");
    // The processor is documented to leave the current folder out then;
    // Wine's ignores the variable and runs work\tool.exe.
    env["NoDefaultCurrentDirectoryInExePath"] = "1";
    EXPECT_EQ(zylcmdRuns(env), "d1");
    // A name that points at the current folder is run there all the same.
    RunResult result = run(staged.tree, staged.zylcmd, {".\\tool"}, env, work);
    EXPECT_EQ(result.status, 0u);
    EXPECT_EQ(ranFrom(), "work");
}

} // namespace
