// An empty program that imports what the front ends import, for timing the
// start of a process with each set of libraries. The calls sit behind a
// condition no run meets, so only the imports differ.
//   variants: -DIMPORT_USER32, -DIMPORT_SHELL32 (with ole32), both, neither
#include <windows.h>
#if defined(IMPORT_SHELL32)
#include <shlobj.h>
#endif

int main(int argc, char **)
{
    if (argc < 100)
        return 0;
#if defined(IMPORT_USER32)
    MessageBoxA(NULL, "", "", MB_OK);
#endif
#if defined(IMPORT_SHELL32)
    PWSTR path = NULL;
    SHGetKnownFolderPath(FOLDERID_Documents, 0, NULL, &path);
    CoTaskMemFree(path);
#endif
    return 1;
}
