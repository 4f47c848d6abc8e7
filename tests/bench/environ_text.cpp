#include "environ_text.h"

#include <stdio.h>

std::string generatedEnvironText(int lines, int names)
{
    if (names < 1)
        names = 1;
    std::string text;
    for (int i = 0; i < lines; i++) {
        std::string name = "BENCH_" + std::to_string(i % names);
        std::string n = std::to_string(i);
        switch (i % 10) {
        case 0:
            text += "# section " + n + "\n";
            break;
        case 1:
            text += name + "=${ZYL_HOME}/library/pkg" + n + "\n";
            break;
        case 2:
            text += "  " + name + " = '${ZYL_HOME}/with blanks' \n";
            break;
        case 3:
            text += name + "=${BENCH_UNSET-${ZYL_HOME}}\\tail\n";
            break;
        case 4:
            text += name + "=\"say 'hi' ${BENCH_UNSET:-there}\"\n";
            break;
        default:
            text += name + "=C:\\\\Program Files\\\\Zyl\\\\" + n + "\n";
            break;
        }
    }
    return text;
}

bool writeGeneratedEnvironFile(const char *path, int lines, int names)
{
    std::string text = generatedEnvironText(lines, names);
    FILE *out = fopen(path, "wb");
    if (!out)
        return false;
    bool written = fwrite(text.data(), 1, text.size(), out) == text.size();
    return fclose(out) == 0 && written;
}
