#include "resources/IconGroup.h"

#include "ByteReader.h"

#include <cstdlib>

namespace platform::res {

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kDibHeaderSize = 40;
// Icon images are at most 256 pixels a side.
constexpr std::int32_t kMaxIconSide = 256;

int EntrySide(const IconGroupEntry& entry) {
    return entry.width == 0 ? 256 : entry.width;
}

int EntryDepth(const IconGroupEntry& entry) {
    if (entry.bitCount != 0)
        return entry.bitCount;
    int depth = 1;
    while (depth < 8 && (1 << depth) < entry.colorCount)
        ++depth;
    return depth;
}

// Closest size first (the larger on a tie: scaling down looks better),
// then the deepest colour not above the display's, else the shallowest.
const IconGroupEntry* ChooseEntry(const IconGroup& group, int size, int bitsPerPixel) {
    const IconGroupEntry* best = nullptr;
    auto better = [&](const IconGroupEntry& a, const IconGroupEntry& b) {
        int da = std::abs(EntrySide(a) - size), db = std::abs(EntrySide(b) - size);
        if (da != db)
            return da < db;
        if (EntrySide(a) != EntrySide(b))
            return EntrySide(a) > EntrySide(b);
        int ca = EntryDepth(a), cb = EntryDepth(b);
        bool fitsA = ca <= bitsPerPixel, fitsB = cb <= bitsPerPixel;
        if (fitsA != fitsB)
            return fitsA;
        return fitsA ? ca > cb : ca < cb;
    };
    for (const IconGroupEntry& entry : group.entries) {
        if (!best || better(entry, *best))
            best = &entry;
    }
    return best;
}

std::uint32_t Bgr(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 8 | bytes[at];
}

} // namespace

std::optional<IconGroup> ParseIconGroup(std::span<const std::uint8_t> bytes, std::string* error) {
    IconGroup group;
    ByteReader in(bytes, error, "icon group");
    std::uint16_t count = 0;
    if (!in.U16(group.reserved) || !in.U16(group.type) || !in.U16(count))
        return std::nullopt;
    if (group.type != 1) {
        in.Fail("type " + std::to_string(group.type) + " is not an icon group");
        return std::nullopt;
    }
    for (std::uint16_t index = 0; index < count; ++index) {
        IconGroupEntry entry;
        if (!in.U8(entry.width) || !in.U8(entry.height) || !in.U8(entry.colorCount) ||
            !in.U8(entry.reserved) || !in.U16(entry.planes) || !in.U16(entry.bitCount) ||
            !in.U32(entry.bytesInRes) || !in.U16(entry.id))
            return std::nullopt;
        group.entries.push_back(entry);
    }
    return group;
}

std::optional<DibHeader> ParseDibHeader(std::span<const std::uint8_t> bytes, std::string* error) {
    DibHeader header;
    ByteReader in(bytes, error, "icon bitmap");
    if (!in.U32(header.size))
        return std::nullopt;
    if (header.size < kDibHeaderSize) {
        in.Fail("header size " + std::to_string(header.size) + " is not a BITMAPINFOHEADER");
        return std::nullopt;
    }
    if (!in.I32(header.width) || !in.I32(header.height) || !in.U16(header.planes) ||
        !in.U16(header.bitCount) || !in.U32(header.compression) || !in.U32(header.imageSize) ||
        !in.I32(header.xPelsPerMeter) || !in.I32(header.yPelsPerMeter) ||
        !in.U32(header.colorsUsed) || !in.U32(header.colorsImportant) ||
        !in.Skip(header.size - kDibHeaderSize))
        return std::nullopt;
    return header;
}

std::optional<IconImage> DecodeIconImage(std::span<const std::uint8_t> bytes, std::string* error) {
    auto header = ParseDibHeader(bytes, error);
    if (!header)
        return std::nullopt;
    const int bpp = header->bitCount;
    const std::int32_t width = header->width;
    const std::int32_t height = header->height / 2;
    auto fail = [&](const std::string& message) {
        return Failure<IconImage>(error, "icon bitmap: " + message);
    };
    if (header->compression != kBiRgb)
        return fail("compressed bitmaps are not supported");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return fail(std::to_string(bpp) + " bits per pixel are not supported");
    if (width <= 0 || width > kMaxIconSide || header->height <= 0 || header->height % 2 != 0 ||
        height > kMaxIconSide)
        return fail("bad size " + std::to_string(header->width) + " x " +
                    std::to_string(header->height));

    ByteReader in(bytes, error, "icon bitmap");
    in.Skip(header->size);
    std::size_t paletteSize = 0;
    if (bpp <= 8) {
        std::size_t full = std::size_t{1} << bpp;
        if (header->colorsUsed > full)
            return fail(std::to_string(header->colorsUsed) + " palette colours for " +
                        std::to_string(bpp) + " bits");
        paletteSize = header->colorsUsed ? header->colorsUsed : full;
    }
    std::span<const std::uint8_t> palette, colour, mask;
    const std::size_t colourRow = DibRowBytes(width, bpp);
    const std::size_t maskRow = DibRowBytes(width, 1);
    if (!in.Bytes(paletteSize * 4, palette) || !in.Bytes(colourRow * height, colour) ||
        !in.Bytes(maskRow * height, mask))
        return std::nullopt;

    IconImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bpp;
    image.argb.resize(static_cast<std::size_t>(width) * height);
    for (std::int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const std::size_t colourAt = colourRow * (height - 1 - y);
        const std::size_t maskAt = maskRow * (height - 1 - y);
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            std::uint32_t alpha = 0xFF;
            if (bpp <= 8) {
                std::size_t bit = static_cast<std::size_t>(x) * bpp;
                unsigned index =
                    colour[colourAt + bit / 8] >> (8 - bpp - bit % 8) & ((1u << bpp) - 1);
                if (index >= paletteSize)
                    return fail("palette index " + std::to_string(index) + " out of range");
                rgb = Bgr(palette, index * 4);
            } else {
                std::size_t at = colourAt + static_cast<std::size_t>(x) * (bpp / 8);
                rgb = Bgr(colour, at);
                if (bpp == 32)
                    alpha = colour[at + 3];
            }
            bool transparent = mask[maskAt + x / 8] >> (7 - x % 8) & 1;
            if (transparent)
                alpha = 0;
            image.argb[static_cast<std::size_t>(y) * width + x] = alpha << 24 | rgb;
        }
    }
    return image;
}

std::optional<IconImage> ReadIcon(const ResourceTable& table, std::uint16_t groupId, int size,
                                  int bitsPerPixel, std::string* error) {
    const ResourceEntry* groupEntry = table.Find(kTypeGroupIcon, groupId);
    if (!groupEntry)
        return Failure<IconImage>(error, "icon group " + std::to_string(groupId) + " not found");
    auto group = ParseIconGroup(groupEntry->data, error);
    if (!group)
        return std::nullopt;
    const IconGroupEntry* chosen = ChooseEntry(*group, size, bitsPerPixel);
    if (!chosen)
        return Failure<IconImage>(error, "icon group " + std::to_string(groupId) + " is empty");
    const ResourceEntry* imageEntry = table.Find(kTypeIcon, chosen->id);
    if (!imageEntry)
        return Failure<IconImage>(error, "icon image " + std::to_string(chosen->id) + " of group " +
                                             std::to_string(groupId) + " not found");
    auto image = DecodeIconImage(imageEntry->data, error);
    if (!image)
        return std::nullopt;
    if (image->width != EntrySide(*chosen))
        return Failure<IconImage>(error, "icon image " + std::to_string(chosen->id) +
                                             " is not the size its group gives");
    image->imageId = chosen->id;
    return image;
}

} // namespace platform::res
