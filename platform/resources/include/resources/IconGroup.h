// The pieces of an icon resource: the group directory (RT_GROUP_ICON) and
// the device-independent bitmap of each image (RT_ICON). Resources.h's
// ReadIcon builds on these.
#pragma once

#include "resources/Resources.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::res {

struct IconGroupEntry {
    std::uint8_t width = 0; // 0 stands for 256
    std::uint8_t height = 0;
    std::uint8_t colorCount = 0;
    std::uint8_t reserved = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t bytesInRes = 0;
    std::uint16_t id = 0;
};

struct IconGroup {
    std::uint16_t reserved = 0;
    std::uint16_t type = 0; // 1 for icons
    std::vector<IconGroupEntry> entries;
};

std::optional<IconGroup> ParseIconGroup(std::span<const std::uint8_t> bytes, std::string* error);

// BITMAPINFOHEADER
struct DibHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0; // an icon's DIB counts colour rows and mask rows
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t colorsImportant = 0;
};

std::optional<DibHeader> ParseDibHeader(std::span<const std::uint8_t> bytes, std::string* error);

// Bytes of one bitmap row: `width` pixels of `bitsPerPixel`, filled out to
// a multiple of 32 bits.
constexpr std::size_t DibRowBytes(std::size_t width, std::size_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Decodes an uncompressed icon DIB (1, 4, 8, 24 or 32 bits) with its mask.
std::optional<IconImage> DecodeIconImage(std::span<const std::uint8_t> bytes, std::string* error);

} // namespace platform::res
