#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include <windows.h>
#include "exe_ancestor.h"
#include "user_dir.h"
#include "variable_setting.h"
#include "harness.h"
#include "module_name_fake.h"

#include <knownfolders.h>
#include <shlobj.h>

using namespace zyltest;

namespace {

TEST(TrailingSeparators, AreRemovedButADriveRootStays)
{
    const std::pair<const char *, const char *> cases[] = {
        {"D:\\work\\\\", "D:\\work"}, {"D:\\", "D:\\"},     {"D:\\\\", "D:\\"},
        {"/", "/"},                   {"//", "/"},           {"", ""},
        {"C:/", "C:/"},               {"C:", "C:"},          {"a/b/", "a/b"},
        {"\\\\server\\share\\", "\\\\server\\share"},        {"x:\\y\\/", "x:\\y"},
    };
    for (const auto &c : cases) {
        std::string path = c.first;
        trimTrailingSeparators(&path[0]);
        EXPECT_STREQ(path.c_str(), c.second) << c.first;
    }
}

// 表 and ソ in 932 end in the byte of a backslash.
#define HYO "\x95\x5C"
#define SO "\x83\x5C"

TEST(TrailingSeparators, AreSeparatorsOfTheirOwnInTheCodePage)
{
    struct Case {
        const CodePage *page;
        const char *path, *trimmed;
    };
    const Case cases[] = {
        {&codePage932, "C:\\Users\\" SO, "C:\\Users\\" SO},
        {&codePage932, "C:\\Users\\" SO "\\", "C:\\Users\\" SO},
        {&codePage932, "C:\\" HYO SO "//", "C:\\" HYO SO},
        {&codePage932, SO, SO},
        {&codePage932, "D:\\\\", "D:\\"},
        {&codePage932, "\\\\", "\\"},
        {&codePage936, "C:\\\x81\x5C", "C:\\\x81\x5C"}, // 乗
        // Where 0x83 is a character of one byte, 0x5C is a backslash.
        {&codePage1252, "C:\\x\x83\x5C", "C:\\x\x83"},
    };
    for (const Case &c : cases) {
        std::string path = c.path;
        trimTrailingSeparators(&path[0], *c.page);
        EXPECT_STREQ(path.c_str(), c.trimmed) << c.page->number << " " << c.path;
    }
}

TEST(TrailingComponents, AreCutAtBackslashesOfTheirOwnInTheCodePage)
{
    char path[] = "C:\\" HYO "\\bin\\x64\\Zyl.exe";
    EXPECT_EQ(cutTrailingComponents(path, 3, codePage932), 0);
    EXPECT_STREQ(path, "C:\\" HYO);

    char only[] = "C:" HYO "\\Zyl.exe";
    EXPECT_EQ(cutTrailingComponents(only, 2, codePage932), -1);

    char bytes[] = "C:\\" HYO "\\Zyl.exe";
    EXPECT_EQ(cutTrailingComponents(bytes, 2, codePage1252), 0);
    EXPECT_STREQ(bytes, "C:\\\x95");
}

TEST(TrailingComponents, AreCutAtBackslashesOnly)
{
    char path[] = "C:\\Program Files\\Zyl\\bin\\x64\\Zyl.exe";
    EXPECT_EQ(cutTrailingComponents(path, 3), 0);
    EXPECT_STREQ(path, "C:\\Program Files\\Zyl");

    char slashes[] = "C:/a/b\\c.exe";
    EXPECT_EQ(cutTrailingComponents(slashes, 1), 0);
    EXPECT_STREQ(slashes, "C:/a/b");

    char shallow[] = "C:\\Zyl.exe";
    EXPECT_EQ(cutTrailingComponents(shallow, 2), -1);

    char untouched[] = "C:\\x";
    EXPECT_EQ(cutTrailingComponents(untouched, 0), 0);
    EXPECT_STREQ(untouched, "C:\\x");
}

std::vector<DWORD> doublingUpTo(DWORD last)
{
    std::vector<DWORD> sizes;
    for (DWORD size = 1; size <= last; size *= 2)
        sizes.push_back(size);
    return sizes;
}

struct ModulePathCase {
    std::wstring path;
    ModuleNameCut cut;
    const char *expected; // UTF-8; null: no path
    DWORD lastSize;       // the sizes offered double from 1 to this
};

TEST(ModulePath, GrowsByDoublingUntilThePathFitsByTheReadersContract)
{
    const std::wstring long299 = L"C:\\" + std::wstring(288, L'd') + L"\\Zyl.exe";
    const std::string long299Narrow = "C:\\" + std::string(288, 'd') + "\\Zyl.exe";
    const std::wstring mixed = L"C:\\Zyl \u00fc\u4e2d \U0001D11E\\bin\\x64\\Zyl.exe";
    const char *mixedNarrow = "C:\\Zyl \xc3\xbc\xe4\xb8\xad \xf0\x9d\x84\x9e\\bin\\x64\\Zyl.exe";
    const ModulePathCase cases[] = {
        {long299, CUT_TO_SIZE, long299Narrow.c_str(), 512},
        {long299, CUT_TO_SIZE_SILENT, long299Narrow.c_str(), 512},
        {long299, SHORT_COUNT, long299Narrow.c_str(), 512},
        {mixed, SHORT_COUNT, mixedNarrow, 32},
        {mixed, CUT_TO_SIZE, mixedNarrow, 32},
        // A length one below the size fits; a length equal to it does not.
        {std::wstring(15, L'x'), SHORT_COUNT, "xxxxxxxxxxxxxxx", 16},
        {std::wstring(16, L'x'), CUT_TO_SIZE, "xxxxxxxxxxxxxxxx", 32},
        {L"C:\\a", FAILING, nullptr, 1},
        {L"C:\\a", OVERLONG, nullptr, 1},
        {L"C:\\a", ALWAYS_SHORT, nullptr, 65536},
        // A lone surrogate has no UTF-8 form.
        {L"C:\\\xd800\\Zyl.exe", CUT_TO_SIZE, nullptr, 16},
    };
    for (const ModulePathCase &c : cases) {
        fakeModuleAs(c.path, c.cut);
        char *path = readModulePath(fakeModuleName);
        std::string label = narrow(c.path) + " cut " + std::to_string(c.cut);
        if (c.expected)
            EXPECT_STREQ(path, c.expected) << label;
        else
            EXPECT_EQ(path, nullptr) << label;
        EXPECT_EQ(offeredModuleNameSizes(), doublingUpTo(c.lastSize)) << label;
        free(path);
    }
}

TEST(ModulePath, OfTheRunningProgramIsItsFullPath)
{
    wchar_t expected[32768];
    DWORD length = GetModuleFileNameW(NULL, expected, 32768);
    ASSERT_GT(length, 0u);
    char *path = exeAncestor(0);
    EXPECT_EQ(path, narrow(std::wstring(expected, length)));
    freeExeAncestor(path);
}

struct UserDirCase {
    const char *zylUser;
    const char *home;
    const char *expected;
};

TEST(UserDir, TakesTheFirstSourceAndTrimsIt)
{
    const UserDirCase cases[] = {
        {"D:\\work\\\\", "C:\\h", "D:\\work"},
        {"D:\\", nullptr, "D:\\"},
        {nullptr, "C:\\Users\\me\\", "C:\\Users\\me"},
    };
    for (const UserDirCase &c : cases) {
        setEnvVar("ZYL_USER", c.zylUser ? c.zylUser : "", 0);
        setEnvVar("HOME", c.home ? c.home : "", 0);
        char *dir = getUserDir();
        EXPECT_STREQ(dir, c.expected);
        freeUserDir(dir);
    }
}

// The Documents folder as the shell reads it from the user's shell folders,
// set for the duration of a test and put back after it.
class DocumentsFolder : public ::testing::Test {
protected:
    static constexpr const wchar_t *key =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

    void SetUp() override
    {
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &folders),
                  ERROR_SUCCESS);
        DWORD size = sizeof saved;
        saved_ = RegQueryValueExW(folders, L"Personal", NULL, &savedType, (BYTE *)saved, &size) ==
                 ERROR_SUCCESS;
    }
    void TearDown() override
    {
        if (saved_)
            RegSetValueExW(folders, L"Personal", 0, savedType, (const BYTE *)saved,
                           (DWORD)((wcslen(saved) + 1) * sizeof *saved));
        else
            RegDeleteValueW(folders, L"Personal");
        RegCloseKey(folders);
        for (const std::wstring &made : madeFolders)
            RemoveDirectoryW(made.c_str());
    }
    void pointAt(const std::wstring &folder)
    {
        CreateDirectoryW(folder.c_str(), NULL);
        madeFolders.push_back(folder);
        ASSERT_EQ(RegSetValueExW(folders, L"Personal", 0, REG_SZ, (const BYTE *)folder.c_str(),
                                 (DWORD)((folder.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    HKEY folders = NULL;
    wchar_t saved[32768] = {};
    DWORD savedType = REG_EXPAND_SZ;
    bool saved_ = false;
    std::vector<std::wstring> madeFolders;
};

TEST_F(DocumentsFolder, IsTheFallbackInTheProcessCodePage)
{
    const std::wstring names[] = {
        L"", // as the prefix has it
        L"C:\\users\\J\u00f6rg \u0416\u043e\u0440\u0436 \u4e2d\u6587 \U0001D11E Dokumente",
    };
    for (const std::wstring &name : names) {
        if (!name.empty())
            pointAt(name);
        wchar_t *wide = NULL;
        ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, NULL, &wide)));
        std::wstring folder = wide;
        CoTaskMemFree(wide);
        if (!name.empty()) {
            ASSERT_EQ(narrow(folder), narrow(name)) << "the shell reads the folder set";
        }

        setEnvVar("ZYL_USER", "", 0);
        setEnvVar("HOME", "", 0);
        char *dir = getUserDir();
        EXPECT_EQ(dir, narrow(folder));
        freeUserDir(dir);
    }
}

} // namespace
