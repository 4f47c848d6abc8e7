/*
 * Holds one path, one way of cutting it and a list of sizes in file-level state: fakeModuleAs sets
 * the first two and empties the list, and each fakeModuleName call then adds its size before it
 * answers. A retrying reader can so be judged by the buffers it offered.
 */
#include "module_name_fake.h"

#include <string.h>

namespace zyltest {

static std::wstring fakePath;
static ModuleNameCut fakeCut;
static std::vector<DWORD> offeredSizes;

void fakeModuleAs(const std::wstring &path, ModuleNameCut cut)
{
    fakePath = path;
    fakeCut = cut;
    offeredSizes.clear();
}

const std::vector<DWORD> &offeredModuleNameSizes()
{
    return offeredSizes;
}

DWORD fakeModuleName(wchar_t *buffer, DWORD size)
{
    offeredSizes.push_back(size);
    DWORD length = (DWORD)fakePath.size();
    switch (fakeCut) {
    case FAILING:
        return 0;
    case OVERLONG:
        return size + 1;
    case ALWAYS_SHORT:
        buffer[0] = L'\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size > 1 ? size - 1 : size;
    default:
        break;
    }
    if (length < size) {
        memcpy(buffer, fakePath.c_str(), (length + 1) * sizeof *buffer);
        return length;
    }
    if (fakeCut == CUT_TO_SIZE_SILENT) {
        memcpy(buffer, fakePath.data(), size * sizeof *buffer);
        return size;
    }
    // With size 8, SHORT_COUNT returns 4 and copies 4 characters, while CUT_TO_SIZE returns 8 but
    // copies 7, the last place going to the terminator.
    DWORD returned = fakeCut == SHORT_COUNT && size > 1 ? size / 2 : size;
    DWORD copied = returned < size ? returned : size - 1;
    memcpy(buffer, fakePath.data(), copied * sizeof *buffer);
    buffer[copied] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return returned;
}

} // namespace zyltest
