/*
 * Parses the built module as a raw ELF file and checks which functions a host could look up in it.
 * The helper walks the section headers to the dynamic symbol table and collects the names of
 * defined functions, and the test compares that set with the one expected name, so a single extra
 * export fails it.
 */
#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The functions the module's dynamic symbol table defines.
std::set<std::string> exportedFunctions(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> image{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::set<std::string> names;
    // A file that did not open gives an empty image and so an empty set, which fails the test's
    // comparison.
    if (image.size() < sizeof(Elf64_Ehdr))
        return names;
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        std::memcpy(&section, image.data() + header.e_shoff + std::size_t(i) * header.e_shentsize, sizeof section);
        if (section.sh_type != SHT_DYNSYM)
            continue;
        Elf64_Shdr strings;
        // In a symbol table section, sh_link is the index of the string table that holds its
        // names.
        std::memcpy(&strings, image.data() + header.e_shoff + std::size_t(section.sh_link) * header.e_shentsize,
                    sizeof strings);
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= section.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, image.data() + section.sh_offset + at, sizeof symbol);
            const int binding = ELF64_ST_BIND(symbol.st_info);
            // Undefined entries are imports. Weak ones count because the loader can resolve them
            // like global ones.
            if (symbol.st_shndx != SHN_UNDEF && ELF64_ST_TYPE(symbol.st_info) == STT_FUNC
                && (binding == STB_GLOBAL || binding == STB_WEAK))
                names.insert(image.data() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

TEST(ModuleExports, OnlyGetInterface)
{
    EXPECT_EQ(exportedFunctions(ALARMING_MODULE_PATH), std::set<std::string>{"GetInterface"});
}

} // namespace
