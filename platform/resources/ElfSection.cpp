#include "resources/ElfSection.h"

#include "ByteReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::res {

namespace {

constexpr std::uint8_t kClass32 = 1, kClass64 = 2, kLittleEndian = 1;
constexpr std::uint32_t kSectionNoBits = 8; // SHT_NOBITS: no bytes in the file

struct Section {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// Reads a 32- or 64-bit address-sized field.
bool Word(ByteReader& in, bool wide, std::uint64_t& out) {
    if (wide) {
        std::uint32_t low = 0, high = 0;
        if (!in.U32(low) || !in.U32(high))
            return false;
        out = std::uint64_t{high} << 32 | low;
        return true;
    }
    std::uint32_t value = 0;
    if (!in.U32(value))
        return false;
    out = value;
    return true;
}

bool ReadSection(std::span<const std::uint8_t> file, std::uint64_t at, bool wide, Section& out,
                 std::string* error) {
    ByteReader in(file, error, "ELF section header");
    std::uint64_t flags = 0, address = 0;
    return in.Skip(at) && in.U32(out.name) && in.U32(out.type) && Word(in, wide, flags) &&
           Word(in, wide, address) && Word(in, wide, out.offset) && Word(in, wide, out.size);
}

std::optional<std::span<const std::uint8_t>>
SectionBytes(std::span<const std::uint8_t> file, const Section& section, std::string* error) {
    if (section.type == kSectionNoBits || section.offset > file.size() ||
        section.size > file.size() - section.offset)
        return Failure<std::span<const std::uint8_t>>(error, "ELF: section lies outside the file");
    return file.subspan(section.offset, section.size);
}

} // namespace

std::optional<std::span<const std::uint8_t>>
FindElfSection(std::span<const std::uint8_t> file, const std::string& name, std::string* error) {
    using Result = std::span<const std::uint8_t>;
    ByteReader in(file, error, "ELF header");
    std::span<const std::uint8_t> ident;
    if (!in.Bytes(16, ident))
        return std::nullopt;
    if (std::memcmp(ident.data(),
                    "\x7f"
                    "ELF",
                    4) != 0)
        return Failure<Result>(error, "ELF: not an ELF file");
    if ((ident[4] != kClass32 && ident[4] != kClass64) || ident[5] != kLittleEndian)
        return Failure<Result>(error, "ELF: not a little-endian 32- or 64-bit file");
    const bool wide = ident[4] == kClass64;

    std::uint64_t entry = 0, programHeaders = 0, sectionHeaders = 0;
    std::uint32_t flags = 0;
    std::uint16_t type = 0, machine = 0, headerSize = 0, programEntrySize = 0, programCount = 0;
    std::uint16_t sectionEntrySize = 0, sectionCount = 0, namesIndex = 0;
    std::uint32_t version = 0;
    if (!in.U16(type) || !in.U16(machine) || !in.U32(version) || !Word(in, wide, entry) ||
        !Word(in, wide, programHeaders) || !Word(in, wide, sectionHeaders) || !in.U32(flags) ||
        !in.U16(headerSize) || !in.U16(programEntrySize) || !in.U16(programCount) ||
        !in.U16(sectionEntrySize) || !in.U16(sectionCount) || !in.U16(namesIndex))
        return std::nullopt;
    const std::uint16_t minEntrySize = wide ? 64 : 40;
    if (sectionEntrySize < minEntrySize || namesIndex >= sectionCount ||
        sectionHeaders > file.size() ||
        std::uint64_t{sectionCount} * sectionEntrySize > file.size() - sectionHeaders)
        return Failure<Result>(error, "ELF: bad section header table");

    Section names;
    if (!ReadSection(file, sectionHeaders + std::uint64_t{namesIndex} * sectionEntrySize, wide,
                     names, error))
        return std::nullopt;
    auto nameBytes = SectionBytes(file, names, error);
    if (!nameBytes)
        return std::nullopt;
    for (std::uint16_t index = 0; index < sectionCount; ++index) {
        Section section;
        if (!ReadSection(file, sectionHeaders + std::uint64_t{index} * sectionEntrySize, wide,
                         section, error))
            return std::nullopt;
        if (section.name >= nameBytes->size())
            return Failure<Result>(error, "ELF: section name outside the name table");
        auto rest = nameBytes->subspan(section.name);
        const std::size_t length = name.size();
        if (rest.size() > length && rest[length] == 0 &&
            std::memcmp(rest.data(), name.data(), length) == 0)
            return SectionBytes(file, section, error);
    }
    return Failure<Result>(error, "ELF: no section named " + name);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                       std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Failure<std::vector<std::uint8_t>>(error, "cannot open " + path + ": " +
                                                             std::strerror(errno));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    if (file.bad())
        return Failure<std::vector<std::uint8_t>>(error, "cannot read " + path);
    return bytes;
}

} // namespace platform::res
