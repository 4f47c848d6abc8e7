// Reading a program's resources back from its file, the way the shell and the
// loader see them.
#ifndef ZYL_TESTS_RESOURCE_READER_H
#define ZYL_TESTS_RESOURCE_READER_H

#include <map>
#include <string>
#include <vector>

#include <windows.h>

namespace zyltest {

struct VersionInfo {
    bool present = false;
    VS_FIXEDFILEINFO fixed = {};
    std::vector<std::pair<WORD, WORD>> translations; // language, code page
    // The texts of the first translation, UTF-8, by name.
    std::map<std::string, std::string> texts;
};

// Through GetFileVersionInfo and VerQueryValue.
VersionInfo readVersionInfo(const std::string &program);

// The RT_MANIFEST resource 1 as stored (UTF-8); empty when missing.
std::string readManifest(const std::string &program);

struct IconImage {
    int width = 0;  // from the group entry, 256 for 0
    int height = 0;
    int bitCount = 0;
    DWORD bytes = 0;       // as the group entry states
    DWORD storedBytes = 0; // the RT_ICON resource's size, 0 when missing
    int loadedWidth = 0;   // what CreateIconFromResourceEx made of it, 0 if nothing
    int loadedHeight = 0;
};

// The first RT_GROUP_ICON of the program, each image loaded the way the shell
// loads it. `groups` counts the icon groups.
struct IconGroup {
    int groups = 0;
    std::vector<IconImage> images;
};
IconGroup readIconGroup(const std::string &program);

// The text of the first element `name` (namespace prefixes are not used in
// our manifests), or "" when there is none.
std::string xmlElementText(const std::string &xml, const std::string &name);
// The values of `attribute` on every element `name`, in document order.
std::vector<std::string> xmlAttributes(const std::string &xml, const std::string &name,
                                       const std::string &attribute);

} // namespace zyltest

#endif
