// Reads one environment file with the real reader and prints what the named
// variables hold afterwards, so a test sees the C runtime's own view.
//   zylenvironprobe <file | -> [name...]     ("-": a null path)
// Each name prints as "name=<length>:<value>\n" or "name!\n" when unset, on
// a binary stdout; the name "*" prints the names of the environment block, in
// its order, each followed by a line feed, as the value of "*". The exit
// status is readEnvironFile's result.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "block_names.h"

#include <windows.h>
#include "environ_reader.h"

int main(int argc, char **argv)
{
    if (argc < 2)
        return 100;
    _setmode(_fileno(stdout), _O_BINARY);
    int result = readEnvironFile(strcmp(argv[1], "-") == 0 ? NULL : argv[1]);
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "*") == 0) {
            std::string names = blockNames();
            printf("*=%zu:%s\n", names.size(), names.c_str());
            continue;
        }
        const char *value = getenv(argv[i]);
        if (value)
            printf("%s=%zu:%s\n", argv[i], strlen(value), value);
        else
            printf("%s!\n", argv[i]);
    }
    return result;
}
