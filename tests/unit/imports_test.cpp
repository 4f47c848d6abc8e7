// What each program binds at load time, read from its import table: every
// library bound there costs every start, so only kernel32 and the C runtime
// are (and, for Zylscript, the interpreter's two libraries).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "harness.h"

using namespace zyltest;

namespace {

// The file offset of a relative virtual address, through the section table.
size_t offsetOf(const IMAGE_NT_HEADERS64 *headers, DWORD rva)
{
    const IMAGE_SECTION_HEADER *section = IMAGE_FIRST_SECTION(headers);
    for (WORD i = 0; i < headers->FileHeader.NumberOfSections; i++, section++)
        if (rva >= section->VirtualAddress &&
            rva < section->VirtualAddress + section->Misc.VirtualSize)
            return rva - section->VirtualAddress + section->PointerToRawData;
    throw std::runtime_error("address outside every section");
}

std::set<std::string> importedLibraries(const std::string &program)
{
    const std::string image = readFile(program);
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(image.data());
    const auto *headers = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(image.data() + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &directory =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::set<std::string> names;
    const auto *entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR *>(
        image.data() + offsetOf(headers, directory.VirtualAddress));
    for (; entry->Name != 0; entry++) {
        std::string name = image.data() + offsetOf(headers, entry->Name);
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        names.insert(name);
    }
    return names;
}

TEST(Imports, BindOnlyKernel32AndTheRuntime)
{
    const std::set<std::string> plain = {"kernel32.dll", "msvcrt.dll"};
    EXPECT_EQ(importedLibraries(builtProgram("Zyllauncher")), plain);
    EXPECT_EQ(importedLibraries(builtProgram("Zyl")), plain);
    EXPECT_EQ(importedLibraries(builtProgram("Zylcmd")), plain);
    EXPECT_EQ(importedLibraries(builtProgram("Zylscript")),
              (std::set<std::string>{"kernel32.dll", "msvcrt.dll", "zyl.dll", "zylgraphapp.dll"}));
}

} // namespace
