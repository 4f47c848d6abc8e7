#include "network_folder.h"

#include "path_text.h"

const char networkFolderRefusal[] =
    "the current folder is a network path, and the command processor would run the line in "
    "the Windows folder instead (its DisableUNCCheck is not set)";

static wchar_t upper(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? (wchar_t)(c - L'a' + L'A') : c;
}

int isNetworkFolder(const wchar_t *folder)
{
    if (!isPathSeparator(folder[0]) || !isPathSeparator(folder[1]))
        return 0;
    const wchar_t *rest = folder + 2;
    // \\?\ and \\.\ lead a long or a device path: a share only as UNC\.
    if ((rest[0] == L'?' || rest[0] == L'.') && isPathSeparator(rest[1]))
        return upper(rest[2]) == L'U' && upper(rest[3]) == L'N' && upper(rest[4]) == L'C'
            && isPathSeparator(rest[5]) && rest[6] != L'\0' && !isPathSeparator(rest[6]);
    return rest[0] != L'\0' && !isPathSeparator(rest[0]);
}
