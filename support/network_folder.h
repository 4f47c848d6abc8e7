// Whether a folder is on a network share, where the command processor, left
// to its defaults, does not run: it says so and runs in the Windows folder
// instead. Platform-free.
#ifndef ZYL_SUPPORT_NETWORK_FOLDER_H
#define ZYL_SUPPORT_NETWORK_FOLDER_H

#include <wchar.h>

// Why the processor's road is refused in a network folder.
extern const char networkFolderRefusal[];

// `folder` is a full path as GetCurrentDirectoryW gives it: a share
// (\\server\share\...) or its long form (\\?\UNC\server\share\..., also
// after \\.\) is a network folder; a drive, a long drive path (\\?\C:\...)
// or a device is not.
int isNetworkFolder(const wchar_t *folder);

#endif
