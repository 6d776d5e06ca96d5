#include "ByteReader.h"
#include "resources/Resources.h"

namespace platform::res {

namespace {

constexpr std::uint16_t kLanguageChinesePrc = 0x0804;
constexpr std::uint16_t kLanguageNeutral = 0x0000;
// Type, name, version fields: the least a .res entry header holds.
constexpr std::uint32_t kMinHeaderSize = 32;

bool ParseEntryHeader(std::span<const std::uint8_t> header, ResourceEntry& entry,
                      std::string* error) {
    ByteReader in(header, error, "resource header");
    return in.NameOrOrdinal(entry.type, true) && in.NameOrOrdinal(entry.name, true) &&
           in.AlignTo(4) && in.U32(entry.dataVersion) && in.U16(entry.memoryFlags) &&
           in.U16(entry.language) && in.U32(entry.version) && in.U32(entry.characteristics);
}

} // namespace

std::optional<ResourceTable> ResourceTable::Parse(std::span<const std::uint8_t> bytes,
                                                  std::string* error) {
    ResourceTable table;
    ByteReader in(bytes, error, "resource file");
    while (!in.AtEnd()) {
        std::size_t start = in.Offset();
        std::uint32_t dataSize = 0, headerSize = 0;
        if (!in.U32(dataSize) || !in.U32(headerSize))
            return std::nullopt;
        if (headerSize < kMinHeaderSize)
            return Failure<ResourceTable>(
                error, "resource file: header size " + std::to_string(headerSize) +
                           " too small at offset " + std::to_string(start));
        std::span<const std::uint8_t> header;
        if (!in.Bytes(headerSize - 8, header))
            return std::nullopt;
        ResourceEntry entry;
        if (!ParseEntryHeader(header, entry, error))
            return std::nullopt;
        if (!in.Bytes(dataSize, entry.data) || !in.AlignTo(4))
            return std::nullopt;
        // The file opens with an empty entry of type 0 that marks the format.
        bool marker = entry.type.isOrdinal && entry.type.ordinal == 0;
        if (!marker)
            table.entries_.push_back(entry);
    }
    return table;
}

const ResourceEntry* ResourceTable::Find(std::uint16_t type, std::uint16_t id,
                                         std::uint16_t language) const {
    for (const ResourceEntry& entry : entries_) {
        if (entry.type.isOrdinal && entry.type.ordinal == type && entry.name.isOrdinal &&
            entry.name.ordinal == id && entry.language == language)
            return &entry;
    }
    return nullptr;
}

const ResourceEntry* ResourceTable::Find(std::uint16_t type, std::uint16_t id) const {
    for (std::uint16_t language : {kLanguageChinesePrc, kLanguageNeutral}) {
        if (const ResourceEntry* entry = Find(type, id, language))
            return entry;
    }
    for (const ResourceEntry& entry : entries_) {
        if (entry.type.isOrdinal && entry.type.ordinal == type && entry.name.isOrdinal &&
            entry.name.ordinal == id)
            return &entry;
    }
    return nullptr;
}

} // namespace platform::res
