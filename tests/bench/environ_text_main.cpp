// Writes a generated environment file (see environ_text.h) to standard
// output, for tools/bench.sh's site file.
//   zylbenchgen <lines> <names>
#include <stdio.h>
#include <stdlib.h>

#include "environ_text.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        fputs("usage: zylbenchgen <lines> <names>\n", stderr);
        return 1;
    }
    std::string text = generatedEnvironText(atoi(argv[1]), atoi(argv[2]));
    return fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
