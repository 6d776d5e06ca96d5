#include "ByteReader.h"
#include "resources/Resources.h"

#include <vector>

namespace platform::res {

namespace {
constexpr unsigned kStringsPerBlock = 16;
}

std::optional<std::wstring> ReadString(const ResourceTable& table, std::uint16_t id) {
    const ResourceEntry* block =
        table.Find(kTypeString, static_cast<std::uint16_t>(id / kStringsPerBlock + 1));
    if (!block)
        return std::nullopt;
    // Each block holds 16 counted strings, the empty ones as a zero count.
    ByteReader in(block->data, nullptr, "string table");
    for (unsigned index = 0; index < kStringsPerBlock; ++index) {
        std::uint16_t length = 0;
        std::span<const std::uint8_t> bytes;
        if (!in.U16(length) || !in.Bytes(std::size_t{length} * 2, bytes))
            return std::nullopt;
        if (index != id % kStringsPerBlock)
            continue;
        if (length == 0)
            return std::nullopt;
        std::vector<std::uint16_t> units(length);
        for (std::size_t i = 0; i < length; ++i)
            units[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        return DecodeUtf16(units);
    }
    return std::nullopt;
}

} // namespace platform::res
