#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "frontend.h"

#include <knownfolders.h>
#include <shlobj.h>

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

// A module path of 300 characters, handed out as GetModuleFileNameA would.
std::string fakePath;
std::vector<DWORD> offeredSizes;

DWORD fakeModuleName(char *buffer, DWORD size)
{
    offeredSizes.push_back(size);
    DWORD length = (DWORD)fakePath.size();
    if (length >= size) {
        memcpy(buffer, fakePath.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    memcpy(buffer, fakePath.c_str(), length + 1);
    return length;
}

DWORD failingModuleName(char *, DWORD)
{
    return 0;
}

TEST(ModulePath, GrowsByDoublingFromOneByte)
{
    fakePath = "C:\\" + std::string(288, 'd') + "\\Zyl.exe";
    ASSERT_EQ(fakePath.size(), 299u);
    offeredSizes.clear();
    char *path = readModulePath(fakeModuleName);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path, fakePath);
    free(path);
    EXPECT_EQ(offeredSizes, (std::vector<DWORD>{1, 2, 4, 8, 16, 32, 64, 128, 256, 512}));

    EXPECT_EQ(readModulePath(failingModuleName), nullptr);
}

TEST(ModulePath, OfTheRunningProgramIsItsFullPath)
{
    char expected[MAX_PATH];
    GetModuleFileNameA(NULL, expected, MAX_PATH);
    char *path = exeAncestor(0);
    EXPECT_STREQ(path, expected);
    freeExeAncestor(path);
}

TEST(InterruptShield, HandlesCtrlCAndCtrlBreakOnly)
{
    EXPECT_TRUE(interruptShield(CTRL_C_EVENT));
    EXPECT_TRUE(interruptShield(CTRL_BREAK_EVENT));
    EXPECT_FALSE(interruptShield(CTRL_CLOSE_EVENT));
    EXPECT_FALSE(interruptShield(CTRL_LOGOFF_EVENT));
    EXPECT_FALSE(interruptShield(CTRL_SHUTDOWN_EVENT));
}

TEST(SetEnvVar, TurnsBackslashesIntoSlashesOnRequest)
{
    EXPECT_EQ(setEnvVar("ZYL_HOME", "C:\\Zyl", 1), 0);
    EXPECT_STREQ(getenv("ZYL_HOME"), "C:/Zyl");
    EXPECT_EQ(setEnvVar("ZYL_HOME", "C:\\Zyl", 0), 0);
    EXPECT_STREQ(getenv("ZYL_HOME"), "C:\\Zyl");
    EXPECT_EQ(setEnvVar("ZYL_HOME", "", 0), 0);
    EXPECT_EQ(getenv("ZYL_HOME"), nullptr);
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

TEST(UserDir, FallsBackToTheDocumentsFolder)
{
    wchar_t *wide = NULL;
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, NULL, &wide)));
    char expected[MAX_PATH * 4];
    wcstombs(expected, wide, sizeof expected);
    CoTaskMemFree(wide);

    setEnvVar("ZYL_USER", "", 0);
    setEnvVar("HOME", "", 0);
    char *dir = getUserDir();
    EXPECT_STREQ(dir, expected);
    freeUserDir(dir);
}

} // namespace
