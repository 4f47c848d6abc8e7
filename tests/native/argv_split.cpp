#include "argv_split.h"

std::vector<std::string> splitArguments(const std::string &arguments, const CodePage &page)
{
    std::vector<std::string> out;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    size_t i = 0;
    while (i < arguments.size()) {
        char c = arguments[i];
        if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                out.push_back(current);
            current.clear();
            inArgument = false;
            i++;
            continue;
        }
        inArgument = true;
        if (page.leadByte[(unsigned char)c] && i + 1 < arguments.size()) {
            current.append(arguments, i, 2);
            i += 2;
        } else if (c == '\\') {
            size_t run = 0;
            while (i + run < arguments.size() && arguments[i + run] == '\\')
                run++;
            i += run;
            if (i < arguments.size() && arguments[i] == '"') {
                current.append(run / 2, '\\');
                if (run % 2)
                    current += '"';
                else
                    quoted = !quoted;
                i++;
            } else {
                current.append(run, '\\');
            }
        } else if (c == '"') {
            quoted = !quoted;
            i++;
        } else {
            current += c;
            i++;
        }
    }
    if (inArgument)
        out.push_back(current);
    return out;
}
