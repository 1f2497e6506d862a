/*
 * Reads an ELF shared library as plain bytes and reports either what is wrong with it or which
 * stamp it carries, without loading it. inspectModuleFile goes from the file header to the program
 * headers to the symbol table, and each step relies on the checks before it. All reads go through
 * FileBytes, which refuses a range outside the file. A file with no stamp is not a problem here:
 * `stamp` stays empty and the caller judges it.
 */
#include "host/modules/module_file.h"

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace linefigs {

namespace {
constexpr const char* stampSymbol = "linefigs_module_stamp";
// The buffer's size with its closing zero, so at most 255 characters of a stamp are returned.
constexpr std::size_t longestStamp = 256;

class FileBytes {
  public:
    explicit FileBytes(const std::filesystem::path& path) : in_(path, std::ios::binary) {
        std::error_code error;
        // When the size cannot be had the file counts as empty, so a read of one byte or more is
        // refused.
        size_ = std::filesystem::file_size(path, error);
        if (error) size_ = 0;
    }
    bool good() const { return static_cast<bool>(in_); }
    std::uint64_t size() const { return size_; }

    // `count` bytes at `offset`, or false when the file is shorter.
    bool read(std::uint64_t offset, void* out, std::uint64_t count) {
        // Tested by subtraction because offset + count could wrap round: with 100 bytes, offset 90
        // and count 20, 20 > 10 refuses. The offset is tested first so that size_ - offset cannot
        // wrap either.
        if (offset > size_ || count > size_ - offset) return false;
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
        return static_cast<bool>(in_);
    }

  private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

// Entries are read straight into T, so any other entry size is refused. The count is held to what
// the file could contain before resize, so a damaged header cannot ask for a huge allocation or
// overflow the multiplication.
template <typename T>
bool readTable(FileBytes& file, std::uint64_t offset, std::uint64_t count, std::uint64_t entrySize,
               std::vector<T>& out) {
    if (entrySize != sizeof(T) || count > file.size() / sizeof(T)) return false;
    out.resize(count);
    return file.read(offset, out.data(), count * sizeof(T));
}

std::uint16_t machineOfThisProgram() {
    FileBytes self("/proc/self/exe");
    Elf64_Ehdr header{};
    return self.read(0, &header, sizeof header) ? header.e_machine : 0;
}

// The file offset of virtual address `address`, inside a loaded segment's bytes.
std::optional<std::uint64_t> fileOffsetOf(const std::vector<Elf64_Phdr>& segments,
                                          std::uint64_t address) {
    for (const Elf64_Phdr& segment : segments) {
        // The lower bound comes first, or the unsigned subtraction would wrap. p_filesz is used,
        // not p_memsz, because the zero-filled end of a segment has no bytes in the file. With
        // p_vaddr 0x2000 and p_offset 0x1000, address 0x2010 gives 0x1010.
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
            address - segment.p_vaddr < segment.p_filesz) {
            return segment.p_offset + (address - segment.p_vaddr);
        }
    }
    return std::nullopt;
}

// The stamp's text, found through the dynamic symbol table as the loader would.
std::string readStamp(FileBytes& file, const Elf64_Ehdr& header,
                      const std::vector<Elf64_Phdr>& segments) {
    std::vector<Elf64_Shdr> sections;
    if (!readTable(file, header.e_shoff, header.e_shnum, header.e_shentsize, sections)) return {};
    for (const Elf64_Shdr& table : sections) {
        if (table.sh_type != SHT_DYNSYM || table.sh_link >= sections.size()) continue;
        const Elf64_Shdr& names = sections[table.sh_link];
        std::vector<Elf64_Sym> symbols;
        if (table.sh_entsize == 0 ||
            !readTable(file, table.sh_offset, table.sh_size / table.sh_entsize, table.sh_entsize,
                       symbols)) {
            return {};
        }
        for (const Elf64_Sym& symbol : symbols) {
            // An undefined symbol only refers to another library's stamp, so it does not count.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name >= names.sh_size) continue;
            char name[sizeof "linefigs_module_stamp"] = {};
            const std::uint64_t length =
                std::min<std::uint64_t>(sizeof name, names.sh_size - symbol.st_name);
            if (!file.read(names.sh_offset + symbol.st_name, name, length)) continue;
            // The closing zero is compared too, so a longer name that merely starts the same does
            // not match.
            if (std::memcmp(name, stampSymbol, sizeof name) != 0) continue;
            const std::optional<std::uint64_t> at = fileOffsetOf(segments, symbol.st_value);
            if (!at) return {};
            char text[longestStamp] = {};
            // The subtraction cannot wrap: inspectModuleFile has already found every loaded
            // segment to lie within the file.
            const auto size = std::min<std::uint64_t>(
                {std::uint64_t{symbol.st_size}, std::uint64_t{sizeof text - 1}, file.size() - *at});
            if (!file.read(*at, text, size)) return {};
            return {text, strnlen(text, size)};
        }
    }
    return {};
}
}  // namespace

ModuleFile inspectModuleFile(const std::filesystem::path& path) {
    ModuleFile result;
    FileBytes file(path);
    if (!file.good()) {
        result.problem = "cannot be read";
        return result;
    }
    Elf64_Ehdr header{};
    if (!file.read(0, &header, sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) {
        result.problem = "not a shared library (no ELF header)";
        return result;
    }
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_DYN ||
        header.e_machine != machineOfThisProgram()) {
        result.problem = "not a shared library for this machine";
        return result;
    }
    std::vector<Elf64_Phdr> segments;
    if (!readTable(file, header.e_phoff, header.e_phnum, header.e_phentsize, segments)) {
        result.problem = "truncated (" + std::to_string(file.size()) + " bytes)";
        return result;
    }
    for (const Elf64_Phdr& segment : segments) {
        // A file cut short can still have whole headers, so each loaded segment is checked: offset
        // 4096 with 8192 bytes needs a file of at least 12288.
        if (segment.p_type == PT_LOAD &&
            (segment.p_offset > file.size() || segment.p_filesz > file.size() - segment.p_offset)) {
            result.problem = "truncated (" + std::to_string(file.size()) +
                             " bytes, its code needs " +
                             std::to_string(segment.p_offset + segment.p_filesz) + ")";
            return result;
        }
    }
    result.stamp = readStamp(file, header, segments);
    return result;
}

}  // namespace linefigs
