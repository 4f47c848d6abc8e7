// Which current folders are network folders, where the command processor
// would not run.
#include <gtest/gtest.h>

#include "network_folder.h"

namespace {

TEST(NetworkFolder, SharesAndTheirLongFormsAreNetworkFolders)
{
    const std::pair<const wchar_t *, int> cases[] = {
        {L"\\\\server\\share", 1},
        {L"\\\\server\\share\\sub dir", 1},
        {L"//server/share", 1},
        {L"\\\\?\\UNC\\server\\share\\x", 1},
        {L"\\\\?\\unc\\server\\share", 1},
        {L"\\\\.\\UNC\\server\\share", 1},
        {L"\\\\?\\C:\\work", 0},
        {L"\\\\.\\C:\\work", 0},
        {L"\\\\.\\pipe\\x", 0},
        {L"\\\\?\\UNCx\\server", 0},
        {L"\\\\?\\UNC\\", 0},
        {L"C:\\work", 0},
        {L"C:\\", 0},
        {L"\\work", 0},
        {L"\\\\", 0},
        {L"\\\\\\x", 0},
        {L"", 0},
    };
    // Compared with 1 itself, so another nonzero answer fails.
    for (const auto &c : cases)
        EXPECT_EQ(isNetworkFolder(c.first), c.second) << testing::PrintToString(std::wstring(c.first));
}

} // namespace
