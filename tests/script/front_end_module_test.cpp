// Where Zylscript finds the console front end when no home is given: beside
// its own module, read through a stand-in for GetModuleFileNameW.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "front_end_module.h"
#include "harness.h"
#include "module_name_fake.h"

namespace {

using namespace zyltest;

struct ModuleCase {
    std::string module; // UTF-8
    bool shortCount;
    LocateResult result;
    const char *path;
    std::vector<DWORD> sizes;
};

TEST(FrontEndPath, BesideTheModuleGrowsTheBufferByDoubling)
{
    const ModuleCase cases[] = {
        {"C:\\Program Files\\Zyl\\bin\\x64\\Zylscript.exe", false, LOCATE_OK,
         "C:\\Program Files\\Zyl\\bin\\x64\\Zylterm.exe", {1, 2, 4, 8, 16, 32, 64}},
        {"C:\\Program Files\\Zyl\\bin\\x64\\Zylscript.exe", true, LOCATE_OK,
         "C:\\Program Files\\Zyl\\bin\\x64\\Zylterm.exe", {1, 2, 4, 8, 16, 32, 64}},
        {"C:\\Zyl \xc3\xbcn\xc3\xaf \xe4\xb8\xad\xe6\x96\x87 \xf0\x9d\x84\x9e\\bin\\x64\\Zylscript.exe",
         true, LOCATE_OK,
         "C:\\Zyl \xc3\xbcn\xc3\xaf \xe4\xb8\xad\xe6\x96\x87 \xf0\x9d\x84\x9e\\bin\\x64\\Zylterm.exe",
         {1, 2, 4, 8, 16, 32, 64}},
        // The name added is longer than the offered room.
        {"C:\\a", false, LOCATE_OK, "C:\\Zylterm.exe", {1, 2, 4, 8}},
        {"C:\\x\\y.e", false, LOCATE_OK, "C:\\x\\Zylterm.exe", {1, 2, 4, 8, 16}},
        {"C:\\x\\y.ex", false, LOCATE_OK, "C:\\x\\Zylterm.exe", {1, 2, 4, 8, 16}},
        {"\\Zylscript.exe", false, LOCATE_OK, "\\Zylterm.exe", {1, 2, 4, 8, 16}},
        {"Zylscript.exe", false, LOCATE_INSTALLATION_PROBLEM, nullptr, {1, 2, 4, 8, 16}},
        {"", false, LOCATE_INSTALLATION_PROBLEM, nullptr, {1}},
    };
    for (const ModuleCase &c : cases) {
        fakeModuleAs(widen(c.module), c.shortCount ? SHORT_COUNT : CUT_TO_SIZE);
        char *path = nullptr;
        EXPECT_EQ(frontEndBesideModule(fakeModuleName, &path), c.result) << c.module;
        EXPECT_EQ(offeredModuleNameSizes(), c.sizes) << c.module;
        if (c.result == LOCATE_OK) {
            EXPECT_STREQ(path, c.path);
            free(path);
        }
    }
}

} // namespace
