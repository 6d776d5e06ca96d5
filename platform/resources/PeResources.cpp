#include "resources/PeResources.h"

#include "ByteReader.h"

#include <vector>

namespace platform::res {

namespace {

constexpr std::uint16_t kDosMagic = 0x5A4D; // "MZ"
constexpr std::uint32_t kDosNewHeaderOffset = 0x3C;
// The optional header of a 32-bit (PE32) and of a 64-bit (PE32+) file: the
// same SizeOfImage, but NumberOfRvaAndSizes and the data directories after
// it lie 16 bytes further on in PE32+, behind its wider stack and heap
// sizes.
struct OptionalHeaderFormat {
    std::uint16_t magic;
    std::size_t directoryCountOffset;
};
constexpr OptionalHeaderFormat kPe32{0x10B, 92};
constexpr OptionalHeaderFormat kPe32Plus{0x20B, 108};
constexpr std::size_t kSizeOfImageOffset = 56;
// The resource directory's place among the data directories.
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::size_t kDataDirectorySize = 8;
constexpr std::size_t kSectionHeaderSize = 40;
// The resource directory: tables of 8-byte entries, three levels deep (type,
// name, language), whose leaves are 16-byte data entries.
constexpr std::size_t kDirectoryEntrySize = 8;
constexpr std::uint32_t kHighBit = 0x80000000;
enum Level { kTypeLevel, kNameLevel, kLanguageLevel };
const char* const kLevelNames[] = {"type", "name", "language"};

struct Section {
    std::uint32_t virtualSize = 0;
    std::uint32_t virtualAddress = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

// The bytes of the file and where its addresses lie in them.
class PeImage {
  public:
    PeImage(std::span<const std::uint8_t> bytes, PeLayout layout)
        : bytes_(bytes), layout_(layout) {}

    void AddSection(const Section& section) { sections_.push_back(section); }

    // The `size` bytes at relative virtual address `rva`, when they are all
    // in `bytes`.
    std::optional<std::span<const std::uint8_t>> At(std::uint32_t rva, std::uint32_t size) const {
        if (layout_ == PeLayout::Image)
            return Within(rva, size);
        for (const Section& section : sections_) {
            if (rva < section.virtualAddress || rva - section.virtualAddress >= section.rawSize)
                continue;
            const std::uint32_t into = rva - section.virtualAddress;
            if (size > section.rawSize - into)
                return std::nullopt;
            return Within(std::uint64_t{section.rawOffset} + into, size);
        }
        return std::nullopt;
    }

  private:
    std::optional<std::span<const std::uint8_t>> Within(std::uint64_t offset,
                                                        std::uint64_t size) const {
        if (offset > bytes_.size() || size > bytes_.size() - offset)
            return std::nullopt;
        return bytes_.subspan(offset, size);
    }

    std::span<const std::uint8_t> bytes_;
    PeLayout layout_;
    std::vector<Section> sections_;
};

// Walks the three levels of the resource directory `directory`. Every entry
// of a well-formed directory is its own 8 bytes, so more entries than that
// means tables shared between branches, which could multiply without end.
class DirectoryWalk {
  public:
    DirectoryWalk(const PeImage& image, std::span<const std::uint8_t> directory, std::string* error)
        : image_(image), directory_(directory), error_(error),
          entryBudget_(directory.size() / kDirectoryEntrySize) {}

    bool Table(Level level, std::uint32_t offset, ResourceEntry& path) {
        ByteReader in(directory_, error_, "PE resource directory");
        std::uint16_t named = 0, numbered = 0;
        if (!in.Skip(offset) || !in.Skip(12) || !in.U16(named) || !in.U16(numbered))
            return false;
        for (std::uint32_t index = 0; index < std::uint32_t{named} + numbered; ++index) {
            std::uint32_t name = 0, target = 0;
            if (!in.U32(name) || !in.U32(target))
                return false;
            if (entryBudget_ == 0)
                return in.Fail("more entries than the directory can hold");
            --entryBudget_;
            ResourceId& id = level == kTypeLevel ? path.type : path.name;
            if (level == kLanguageLevel) {
                if ((name & kHighBit) != 0 || name > 0xFFFF)
                    return in.Fail("language is not a language id");
                path.language = static_cast<std::uint16_t>(name);
            } else if (!Id(name, id)) {
                return false;
            }
            const bool isTable = (target & kHighBit) != 0;
            if (isTable != (level != kLanguageLevel))
                return in.Fail(std::string(kLevelNames[level]) + " entry leads to " +
                               (isTable ? "a table, not data" : "data, not a table"));
            const std::uint32_t next = target & ~kHighBit;
            if (isTable ? !Table(static_cast<Level>(level + 1), next, path) : !Data(next, path))
                return false;
        }
        return true;
    }

    std::vector<ResourceEntry> entries;

  private:
    bool Id(std::uint32_t name, ResourceId& id) {
        id = ResourceId{};
        if ((name & kHighBit) == 0) {
            if (name > 0xFFFF) {
                ByteReader in(directory_, error_, "PE resource directory");
                return in.Fail("ordinal " + std::to_string(name) + " out of range");
            }
            id.ordinal = static_cast<std::uint16_t>(name);
            return true;
        }
        ByteReader in(directory_, error_, "PE resource name");
        std::uint16_t length = 0;
        if (!in.Skip(name & ~kHighBit) || !in.U16(length))
            return false;
        std::vector<std::uint16_t> units;
        for (std::uint16_t i = 0; i < length; ++i) {
            std::uint16_t unit = 0;
            if (!in.U16(unit))
                return false;
            units.push_back(unit);
        }
        id.isOrdinal = false;
        id.name = DecodeUtf16(units);
        return true;
    }

    bool Data(std::uint32_t offset, ResourceEntry& path) {
        ByteReader in(directory_, error_, "PE resource data entry");
        std::uint32_t rva = 0, size = 0;
        if (!in.Skip(offset) || !in.U32(rva) || !in.U32(size) || !in.Skip(8))
            return false;
        auto data = image_.At(rva, size);
        if (!data) {
            if (error_)
                *error_ = "PE resource data entry: " + std::to_string(size) + " bytes at address " +
                          std::to_string(rva) + " lie outside the file at offset " +
                          std::to_string(offset);
            return false;
        }
        path.data = *data;
        entries.push_back(path);
        return true;
    }

    const PeImage& image_;
    std::span<const std::uint8_t> directory_;
    std::string* error_;
    std::size_t entryBudget_;
};

} // namespace

std::optional<ResourceTable> ReadPeResources(std::span<const std::uint8_t> bytes, PeLayout layout,
                                             std::string* error) {
    ByteReader dos(bytes, error, "PE DOS header");
    std::uint16_t magic = 0;
    std::uint32_t headersOffset = 0;
    if (!dos.U16(magic))
        return std::nullopt;
    if (magic != kDosMagic) {
        dos.Fail("not a PE file");
        return std::nullopt;
    }
    if (!dos.Skip(kDosNewHeaderOffset - 2) || !dos.U32(headersOffset))
        return std::nullopt;

    // The signature and the file header.
    ByteReader headers(bytes, error, "PE file header");
    std::span<const std::uint8_t> signature;
    std::uint16_t sectionCount = 0, optionalSize = 0;
    if (!headers.Skip(headersOffset) || !headers.Bytes(4, signature))
        return std::nullopt;
    if (signature[0] != 'P' || signature[1] != 'E' || signature[2] != 0 || signature[3] != 0) {
        headers.Fail("no PE signature");
        return std::nullopt;
    }
    if (!headers.Skip(2) || !headers.U16(sectionCount) || !headers.Skip(12) ||
        !headers.U16(optionalSize) || !headers.Skip(2))
        return std::nullopt;

    const std::size_t optionalStart = headers.Offset();
    ByteReader optional(bytes, error, "PE optional header");
    std::uint16_t optionalMagic = 0;
    std::uint32_t sizeOfImage = 0, directoryCount = 0;
    if (!optional.Skip(optionalStart) || !optional.U16(optionalMagic))
        return std::nullopt;
    if (optionalMagic != kPe32.magic && optionalMagic != kPe32Plus.magic) {
        optional.Fail("magic " + std::to_string(optionalMagic) +
                      " is neither a 32-bit (PE32) nor a 64-bit (PE32+) file's");
        return std::nullopt;
    }
    const OptionalHeaderFormat& format = optionalMagic == kPe32.magic ? kPe32 : kPe32Plus;
    const std::size_t directoriesOffset = format.directoryCountOffset + 4;
    if (optionalSize < directoriesOffset) {
        optional.Fail("size " + std::to_string(optionalSize) + " too small");
        return std::nullopt;
    }
    if (!optional.Skip(kSizeOfImageOffset - 2) || !optional.U32(sizeOfImage) ||
        !optional.Skip(format.directoryCountOffset - kSizeOfImageOffset - 4) ||
        !optional.U32(directoryCount))
        return std::nullopt;
    if (directoryCount > (optionalSize - directoriesOffset) / kDataDirectorySize) {
        optional.Fail(std::to_string(directoryCount) + " data directories overrun the header");
        return std::nullopt;
    }
    std::uint32_t directoryRva = 0, directorySize = 0;
    const std::size_t resourceEntry =
        optional.Offset() + kResourceDirectoryIndex * kDataDirectorySize;
    if (directoryCount > kResourceDirectoryIndex &&
        (!optional.Skip(kResourceDirectoryIndex * kDataDirectorySize) ||
         !optional.U32(directoryRva) || !optional.U32(directorySize)))
        return std::nullopt;

    // In memory the image ends at SizeOfImage, whatever follows it.
    PeImage image(layout == PeLayout::Image && sizeOfImage < bytes.size() ? bytes.first(sizeOfImage)
                                                                          : bytes,
                  layout);
    ByteReader sections(bytes, error, "PE section table");
    if (!sections.Skip(optionalStart + optionalSize))
        return std::nullopt;
    for (std::uint16_t index = 0; index < sectionCount; ++index) {
        Section section;
        if (!sections.Skip(8) || !sections.U32(section.virtualSize) ||
            !sections.U32(section.virtualAddress) || !sections.U32(section.rawSize) ||
            !sections.U32(section.rawOffset) || !sections.Skip(kSectionHeaderSize - 24))
            return std::nullopt;
        image.AddSection(section);
    }

    if (directoryRva == 0 && directorySize == 0)
        return ResourceTable{};
    auto directory = image.At(directoryRva, directorySize);
    if (!directory)
        return Failure<ResourceTable>(
            error, "PE optional header: the resource directory's " + std::to_string(directorySize) +
                       " bytes at address " + std::to_string(directoryRva) +
                       " lie outside the file at offset " + std::to_string(resourceEntry));
    DirectoryWalk walk(image, *directory, error);
    ResourceEntry path;
    if (!walk.Table(kTypeLevel, 0, path))
        return std::nullopt;
    return ResourceTable(std::move(walk.entries));
}

} // namespace platform::res
