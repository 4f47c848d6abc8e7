#include "handle_list.h"

int isConsolePseudoHandle(const void *handle)
{
    return ((uintptr_t)handle & 3) == 3;
}

static int listed(void *const *list, int count, const void *handle)
{
    for (int i = 0; i < count; i++)
        if (list[i] == handle)
            return 1;
    return 0;
}

int collectInheritedHandles(void *const *given, int count, void **list)
{
    int listedCount = 0;
    for (int i = 0; i < count; i++) {
        void *handle = given[i];
        if (handle && !isConsolePseudoHandle(handle) && !listed(list, listedCount, handle))
            list[listedCount++] = handle;
    }
    return listedCount;
}
