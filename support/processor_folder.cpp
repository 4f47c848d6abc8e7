#include "processor_folder.h"

#include <windows.h>
#include <stdlib.h>

#include "exact_text.h"
#include "network_folder.h"
#include "statuses.h"

typedef LONG(WINAPI *RegistryValueReader)(HKEY, const wchar_t *, const wchar_t *, DWORD, DWORD *,
                                           void *, DWORD *);

// advapi32 is loaded here, on the rare path of a network folder, rather than
// bound at load time.
static RegistryValueReader registryValueReader(void)
{
    HMODULE advapi32 = LoadLibraryA("advapi32.dll");
    return advapi32 ? (RegistryValueReader)(void (*)(void))GetProcAddress(advapi32, "RegGetValueW")
                    : NULL;
}

// The DWORD DisableUNCCheck under `root`: 1 set, 0 not, -1 not there.
static int uncCheckValue(RegistryValueReader read, HKEY root)
{
    DWORD value = 0, size = sizeof value;
    if (read(root, L"Software\\Microsoft\\Command Processor", L"DisableUNCCheck",
             RRF_RT_REG_DWORD, NULL, &value, &size) != ERROR_SUCCESS)
        return -1;
    return value != 0;
}

static int uncCheckDisabled(void)
{
    RegistryValueReader read = registryValueReader();
    if (!read)
        return 0;
    int user = uncCheckValue(read, HKEY_CURRENT_USER);
    return user >= 0 ? user : uncCheckValue(read, HKEY_LOCAL_MACHINE) == 1;
}

int processorRefusesCurrentFolder(void)
{
    wchar_t *folder = wideCurrentFolder(MESSAGE_ALLOCATION);
    int refuses = folder && isNetworkFolder(folder) && !uncCheckDisabled();
    free(folder);
    return refuses;
}
