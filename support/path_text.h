// The characters that shape paths and PATH values: the separators between
// components and the end of one entry.
#ifndef ZYL_SUPPORT_PATH_TEXT_H
#define ZYL_SUPPORT_PATH_TEXT_H

// A backslash or a slash: what separates a path's components, in narrow
// and in wide text alike.
template <typename Char> int isPathSeparator(Char c)
{
    return c == '\\' || c == '/';
}

// The end of the PATH entry that begins at `entry`: the first ';' outside
// double quotes, or the end of the text. The one rule for the narrow value
// the search walks and the wide one it is read exactly from.
template <typename Char> const Char *pathEntryEnd(const Char *entry)
{
    int quoted = 0;
    const Char *p = entry;
    for (; *p && (quoted || *p != ';'); p++)
        if (*p == '"')
            quoted = !quoted;
    return p;
}

#endif
