#include "code_page_tree.h"

#include <gtest/gtest.h>

#include "script_tree.h"

namespace zyltest {

const char *runName(CodePageRun run)
{
    return run == RUN_UTF8 ? "UTF-8" : run == RUN_1252 ? "1252" : "932";
}

unsigned localeCodePage(CodePageRun run)
{
    return run == RUN_932 ? 932 : 1252;
}

unsigned runCodePage(CodePageRun run)
{
    return run == RUN_UTF8 ? CP_UTF8 : run == RUN_1252 ? 1252 : 932;
}

void placeWithoutUtf8Setting(const Tree &tree, const std::string &relativePath,
                             const std::string &target)
{
    std::string image = readFile(builtProgram(target));
    const std::string setting = ">UTF-8</activeCodePage>";
    size_t at = image.find(setting);
    ASSERT_NE(at, std::string::npos) << target;
    image.replace(at, setting.size(), ">UTF-0</activeCodePage>");
    writeFile(tree.root + "\\" + relativePath, image);
}

Staged stageCodePageTree(const std::string &label, CodePageRun run)
{
    Staged staged = stageDispatchTree(label);
    placeScriptPrograms(staged.tree);
    placeProgram(staged.tree, "bin\\Zylscript.exe", "Zyllauncher");
    if (run != RUN_UTF8) {
        placeWithoutUtf8Setting(staged.tree, "bin\\x64\\Zyl.exe", "Zyl");
        placeWithoutUtf8Setting(staged.tree, "bin\\x64\\Zylcmd.exe", "Zylcmd");
        placeWithoutUtf8Setting(staged.tree, "bin\\x64\\Zylscript.exe", "Zylscript");
        placeWithoutUtf8Setting(staged.tree, "bin\\Zyl.exe", "Zyllauncher");
        placeWithoutUtf8Setting(staged.tree, "bin\\Zylscript.exe", "Zyllauncher");
    }
    makeDirectories(staged.tree.root + "\\probe");
    placeWithoutUtf8Setting(staged.tree, "probe\\acp.exe", "zylrecorder");
    return staged;
}

unsigned probedCodePage(const Staged &staged)
{
    clearLog(staged.tree);
    run(staged.tree, staged.tree.root + "\\probe\\acp.exe", {}, staged.env);
    std::vector<nlohmann::json> seen = records(staged.tree);
    clearLog(staged.tree);
    return seen.size() == 1 ? seen[0].at("codePage").get<unsigned>() : 0;
}

std::string inCodePage(const std::string &utf8, CodePageRun run)
{
    if (run == RUN_UTF8)
        return utf8;
    std::wstring wide = widen(utf8);
    UINT page = runCodePage(run);
    int size = WideCharToMultiByte(page, 0, wide.data(), (int)wide.size(), NULL, 0, NULL, NULL);
    std::string text((size_t)size, '\0');
    WideCharToMultiByte(page, 0, wide.data(), (int)wide.size(), &text[0], size, NULL, NULL);
    return text;
}

} // namespace zyltest
