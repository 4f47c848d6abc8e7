// A stand-in for GetModuleFileNameW, for the readers that take the module
// name through a function (ModuleNameReader): it hands out a path chosen by
// the test, in one of the ways the contract lets a reader say the path was
// cut short, and keeps the sizes it was offered.
#ifndef ZYL_TESTS_MODULE_NAME_FAKE_H
#define ZYL_TESTS_MODULE_NAME_FAKE_H

#include <string>
#include <vector>

#include <windows.h>

namespace zyltest {

// What the fake returns when the path (and its terminator) does not fit.
enum ModuleNameCut {
    CUT_TO_SIZE,        // the size, with ERROR_INSUFFICIENT_BUFFER (Vista on)
    CUT_TO_SIZE_SILENT, // the size, no terminator, no error (XP)
    SHORT_COUNT,        // a count below the size, with ERROR_INSUFFICIENT_BUFFER:
                        // the narrow form stopping before a character that
                        // would not fit
    ALWAYS_SHORT,       // ERROR_INSUFFICIENT_BUFFER even once the path fits
    FAILING,            // 0
    OVERLONG,           // a count above the size
};

// What the fake hands out from now on; the sizes offered so far are
// forgotten. An empty path is returned as 0, as a failure.
void fakeModuleAs(const std::wstring &path, ModuleNameCut cut);
// The stand-in itself.
DWORD fakeModuleName(wchar_t *buffer, DWORD size);
// The sizes the fake was offered since fakeModuleAs, in their order.
const std::vector<DWORD> &offeredModuleNameSizes();

} // namespace zyltest

#endif
