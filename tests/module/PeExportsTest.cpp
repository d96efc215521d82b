/*
 * Loads a PE32+ module from disk as raw bytes and checks that it exports exactly one function,
 * GetInterface. The export directory is reached through the DOS header, the NT headers and the
 * section table, with fileOffset turning each relative address into a file position. Reads of
 * headers and tables go through readAt, so a missing or truncated file ends in a table with found
 * still false.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

struct ExportTable
{
    bool found = false;
    DWORD functionCount = 0; // names and ordinal-only exports alike
    std::set<std::string> names;
};

template<typename T>
bool readAt(const std::vector<char>& image, std::size_t offset, T* out)
{
    // Testing the offset first keeps the unsigned subtraction from wrapping.
    if (offset > image.size() || image.size() - offset < sizeof(T))
        return false;
    std::memcpy(out, image.data() + offset, sizeof(T));
    return true;
}

// The file offset of a relative virtual address, through the section table.
std::size_t fileOffset(const std::vector<IMAGE_SECTION_HEADER>& sections, DWORD rva)
{
    // With a section at address 0x1000 and raw data at 0x400, rva 0x1234 gives 0x400 + 0x234 =
    // 0x634.
    for (const IMAGE_SECTION_HEADER& s : sections) {
        const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
        if (rva >= s.VirtualAddress && rva - s.VirtualAddress < size)
            return std::size_t(s.PointerToRawData) + (rva - s.VirtualAddress);
    }
    // Larger than any image size, so the callers' bounds checks reject it.
    return std::size_t(-1);
}

// The export directory of a PE32+ file on disk.
ExportTable exportTable(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ExportTable table;
    IMAGE_DOS_HEADER dos;
    IMAGE_NT_HEADERS64 nt;
    if (!readAt(image, 0, &dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || !readAt(image, std::size_t(dos.e_lfanew), &nt)
        || nt.Signature != IMAGE_NT_SIGNATURE || nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC
        || nt.OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT)
        return table;

    std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
    // The optional header's size comes from the file, not from sizeof: 128 + 24 + 240 puts the
    // table at 392.
    const std::size_t sectionTable = std::size_t(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS64, OptionalHeader)
                                     + nt.FileHeader.SizeOfOptionalHeader;
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (!readAt(image, sectionTable + i * sizeof(IMAGE_SECTION_HEADER), &sections[i]))
            return table;

    const IMAGE_DATA_DIRECTORY& directory = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    IMAGE_EXPORT_DIRECTORY exports;
    if (directory.VirtualAddress == 0 || !readAt(image, fileOffset(sections, directory.VirtualAddress), &exports))
        return table;
    // Set before the names are read, so a bad name entry leaves found true with a partial set.
    table.found = true;
    table.functionCount = exports.NumberOfFunctions;
    for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
        DWORD nameRva = 0;
        if (!readAt(image, fileOffset(sections, exports.AddressOfNames) + i * sizeof(DWORD), &nameRva))
            break;
        const std::size_t at = fileOffset(sections, nameRva);
        if (at >= image.size())
            break;
        // The length is capped at the image's end in case the terminator is missing.
        table.names.insert(std::string(image.data() + at, strnlen(image.data() + at, image.size() - at)));
    }
    return table;
}

TEST(ModuleExports, OnlyGetInterface)
{
    const ExportTable table = exportTable(ALARMING_MODULE_PATH);
    ASSERT_TRUE(table.found) << "no export table in " << ALARMING_MODULE_PATH;
    EXPECT_EQ(table.names, std::set<std::string>{"GetInterface"});
    // An extra export without a name would show only in this count.
    EXPECT_EQ(table.functionCount, 1u);
}

} // namespace
