/*
 * Reads version, manifest and icon resources out of a program file, and picks texts and attributes
 * out of XML by plain string search. Version data is queried from a block in memory; the manifest
 * and icons go through loadAsData, which maps the file, and resourceBytes, which copies one
 * resource out, so results outlive the mapping. A file or resource that cannot be read gives empty
 * or zero fields, not an error. The XML functions work on a string alone, such as the one
 * readManifest returns.
 */
#include "resource_reader.h"

#include <memory>

#include "harness.h"

namespace zyltest {

VersionInfo readVersionInfo(const std::string &program)
{
    VersionInfo info;
    std::wstring path = widen(program);
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return info;
    // VerQueryValueW returns pointers into this block, so it has to stay alive and unmoved until
    // the last value is copied into `info`.
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return info;
    // Set as soon as the block is read, so `present` can be true while `translations` and `texts`
    // stay empty.
    info.present = true;

    void *value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.data(), L"\\", &value, &length) && length >= sizeof info.fixed)
        info.fixed = *static_cast<VS_FIXEDFILEINFO *>(value);
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length)) {
        const WORD *pairs = static_cast<const WORD *>(value);
        // Here `length` is in bytes. Two translations take 8 bytes, or 4 WORDs, so i runs 0, 2; a
        // lone WORD at the end is dropped.
        for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2)
            info.translations.push_back({pairs[i], pairs[i + 1]});
    }
    if (info.translations.empty())
        return info;
    // String tables are keyed by language and code page as eight hex digits: the pair 0x0409,
    // 0x04B0 gives \StringFileInfo\040904b0\.
    wchar_t prefix[64];
    swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", info.translations[0].first,
             info.translations[0].second);
    for (const char *name : {"CompanyName", "FileDescription", "FileVersion", "InternalName",
                             "LegalCopyright", "OriginalFilename", "ProductName",
                             "ProductVersion"}) {
        std::wstring query = prefix + widen(name);
        // A name with no value gets no entry in `texts`, so a lookup can tell it from one that was
        // found.
        if (VerQueryValueW(block.data(), query.c_str(), &value, &length) && length > 0)
            info.texts[name] = narrow(static_cast<const wchar_t *>(value));
    }
    return info;
}

namespace {

struct ModuleCloser {
    // unique_ptr skips its deleter for a null pointer, so a failed load never reaches FreeLibrary.
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer<HMODULE>::type, ModuleCloser>;

Module loadAsData(const std::string &program)
{
    // Mapping as data runs none of the program's code and loads none of its imports. On failure
    // the Module is null, which callers must test.
    return Module(LoadLibraryExW(widen(program).c_str(), NULL,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// Returns a copy because the locked pointer is valid only while the module stays loaded. A missing
// resource and one of size zero both give an empty string.
std::string resourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    HRSRC found = FindResourceW(module, name, type);
    if (!found)
        return std::string();
    HGLOBAL loaded = LoadResource(module, found);
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::string();
    return std::string(static_cast<const char *>(data), SizeofResource(module, found));
}

// Callback for EnumResourceNamesW; `names` carries the address of the caller's vector. The text is
// copied because the pointer is only good during the call, and TRUE keeps the enumeration going.
BOOL CALLBACK collectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    auto *out = reinterpret_cast<std::vector<std::wstring> *>(names);
    // Names are either numbers or texts; keep numbers as "#n", as FindResource takes them.
    out->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring((ULONG_PTR)name)
                                        : std::wstring(name));
    return TRUE;
}

#pragma pack(push, 2)
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
// Packing to 2 keeps this at 14 bytes, the stride of the stored entries. Default alignment would
// pad it to 16 for the DWORD, and every entry after the first would be read from the wrong place.
struct GroupEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytesInRes;
    WORD id;
};
#pragma pack(pop)

// Expects `width` and `height` to be set already, since they are the size asked for. The loaded
// size stays 0 when the data is missing or makes no icon.
void loadImage(HMODULE module, const GroupEntry &entry, IconImage *image)
{
    std::string data = resourceBytes(module, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));
    image->storedBytes = (DWORD)data.size();
    if (data.empty())
        return;
    HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(&data[0]), (DWORD)data.size(),
                                          TRUE, 0x00030000, image->width, image->height,
                                          LR_DEFAULTCOLOR);
    if (!icon)
        return;
    ICONINFO parts = {};
    // GetIconInfo makes new bitmaps that the caller owns, so both are deleted here apart from the
    // icon itself.
    if (GetIconInfo(icon, &parts)) {
        BITMAP bitmap = {};
        HBITMAP measured = parts.hbmColor ? parts.hbmColor : parts.hbmMask;
        if (GetObjectW(measured, sizeof bitmap, &bitmap)) {
            image->loadedWidth = bitmap.bmWidth;
            // A mask-only icon stacks the AND and XOR masks.
            image->loadedHeight = parts.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
        }
        if (parts.hbmColor)
            DeleteObject(parts.hbmColor);
        if (parts.hbmMask)
            DeleteObject(parts.hbmMask);
    }
    DestroyIcon(icon);
}

} // namespace

std::string readManifest(const std::string &program)
{
    Module module = loadAsData(program);
    if (!module)
        return std::string();
    return resourceBytes(module.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
}

IconGroup readIconGroup(const std::string &program)
{
    IconGroup group;
    Module module = loadAsData(program);
    if (!module)
        return group;
    std::vector<std::wstring> names;
    EnumResourceNamesW(module.get(), MAKEINTRESOURCEW(14), collectName,
                       reinterpret_cast<LONG_PTR>(&names));
    group.groups = (int)names.size();
    if (names.empty())
        return group;
    // Only the first group is read. Its name may be in the "#n" form, which FindResourceW accepts.
    std::string data = resourceBytes(module.get(), names[0].c_str(), MAKEINTRESOURCEW(14));
    if (data.size() < sizeof(GroupHeader))
        return group;
    GroupHeader header;
    // Copied with memcpy because the bytes of a string need not be aligned for these structs.
    memcpy(&header, data.data(), sizeof header);
    for (WORD i = 0; i < header.count; i++) {
        size_t at = sizeof header + i * sizeof(GroupEntry);
        // The count may promise more than the data holds, so reading stops at the first entry that
        // would pass the end. The second entry starts at 6 + 14 = 20 and needs 34 bytes.
        if (at + sizeof(GroupEntry) > data.size())
            break;
        GroupEntry entry;
        memcpy(&entry, data.data() + at, sizeof entry);
        IconImage image;
        image.width = entry.width ? entry.width : 256;
        image.height = entry.height ? entry.height : 256;
        image.bitCount = entry.bitCount;
        image.bytes = entry.bytesInRes;
        loadImage(module.get(), entry, &image);
        group.images.push_back(image);
    }
    return group;
}

// Returns the raw text between the tags, with child tags and entities left as they are. For
// "<a>xy</a>", `open` is 2 and `close` is 5, so the result is the 2 characters from 3.
std::string xmlElementText(const std::string &xml, const std::string &name)
{
    size_t at = 0;
    while ((at = xml.find("<" + name, at)) != std::string::npos) {
        size_t after = at + 1 + name.size();
        // "<name>" or "<name attr...>", not "<nameLonger".
        if (after < xml.size() && (xml[after] == '>' || isspace((unsigned char)xml[after]))) {
            size_t open = xml.find('>', after);
            size_t close = xml.find("</" + name, open);
            if (open == std::string::npos || close == std::string::npos || xml[open - 1] == '/')
                return std::string();
            return xml.substr(open + 1, close - open - 1);
        }
        at = after;
    }
    return std::string();
}

std::vector<std::string> xmlAttributes(const std::string &xml, const std::string &name,
                                       const std::string &attribute)
{
    std::vector<std::string> values;
    size_t at = 0;
    while ((at = xml.find("<" + name, at)) != std::string::npos) {
        size_t after = at + 1 + name.size();
        size_t end = xml.find('>', after);
        if (end == std::string::npos)
            break;
        // A '>' was found from `after` on, so this index is in range. Requiring white space skips
        // longer names as well as tags without attributes.
        if (isspace((unsigned char)xml[after])) {
            std::string element = xml.substr(after, end - after);
            std::string key = attribute + "=\"";
            for (size_t found = element.find(key); found != std::string::npos;
                 found = element.find(key, found + 1)) {
                // `element` begins with white space, so a match is never at 0. The test keeps a
                // search for `level` from matching inside `xlevel="..."`.
                if (!isspace((unsigned char)element[found - 1]))
                    continue;
                size_t start = found + key.size();
                values.push_back(element.substr(start, element.find('"', start) - start));
                break;
            }
        }
        at = end;
    }
    return values;
}

} // namespace zyltest
