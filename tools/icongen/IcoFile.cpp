/*
 * Packs pictures into the bytes of one icon file, built wholly in memory. EncodeIco first turns
 * each picture into a DIB through EncodeDib, since the directory ahead of the pixel data must
 * state every DIB's length and offset. EncodeDib writes a header, a palette for 4 and 8 bits, the
 * colour rows and the mask. Palette rows hold positions, not colours, so a colour the palette
 * lacks ends the whole encoding with an exception.
 */
#include "IcoFile.h"

#include <array>
#include <stdexcept>

namespace icongen {

namespace {

constexpr std::size_t kDirectorySize = 6, kEntrySize = 16, kInfoHeaderSize = 40;

using Palette = std::vector<std::uint32_t>; // 0xRRGGBB

Palette StandardPalette16() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

// The 16 standard colours, a 6x6x6 colour cube and a grey ramp.
Palette Palette256() {
    Palette palette = StandardPalette16();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(static_cast<std::uint32_t>(r * 51 << 16 | g * 51 << 8 | b * 51));
    // The 16 standard colours and 216 cube entries make 232, so i runs from 1 to 24 and the greys
    // go from 0x0A0A0A to 0xF0F0F0.
    for (int i = 1; palette.size() < 256; ++i)
        palette.push_back(static_cast<std::uint32_t>(i * 10) * 0x010101);
    return palette;
}

// Rows are padded to whole 32-bit units, as DIBs require: 48 pixels at 1 bit are 6 bytes of data,
// stored in 8.
std::size_t RowBytes(std::size_t width, std::size_t bits) {
    return (width * bits + 31) / 32 * 4;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Exact match only, no nearest colour. The cube repeats some standard colours, black among them;
// the lowest index wins.
unsigned PaletteIndex(const Palette& palette, std::uint32_t rgb) {
    for (unsigned i = 0; i < palette.size(); ++i) {
        if (palette[i] == rgb)
            return i;
    }
    throw std::runtime_error("colour missing from the palette");
}

std::vector<std::uint8_t> EncodeDib(const Picture& picture, int bits) {
    const std::size_t n = static_cast<std::size_t>(picture.size);
    std::vector<std::uint8_t> out;
    Put32(out, kInfoHeaderSize);
    Put32(out, picture.size);
    Put32(out, 2 * picture.size); // colour rows and mask rows
    Put16(out, 1);
    Put16(out, bits);
    for (int field = 0; field < 6; ++field) // BI_RGB, size, resolution, colours: all 0
        Put32(out, 0);

    Palette palette;
    if (bits == 4)
        palette = StandardPalette16();
    else if (bits == 8)
        palette = Palette256();
    for (std::uint32_t rgb : palette)
        Put32(out, rgb); // stored B, G, R, 0

    // Colour rows, bottom-up; transparent pixels are black.
    for (std::size_t row = n; row-- > 0;) {
        std::vector<std::uint8_t> line(RowBytes(n, bits), 0);
        for (std::size_t x = 0; x < n; ++x) {
            const std::uint32_t rgb = picture.At(int(x), int(row)) & 0xFFFFFF;
            if (bits == 24) {
                line[3 * x] = static_cast<std::uint8_t>(rgb);
                line[3 * x + 1] = static_cast<std::uint8_t>(rgb >> 8);
                line[3 * x + 2] = static_cast<std::uint8_t>(rgb >> 16);
            } else if (bits == 8) {
                line[x] = static_cast<std::uint8_t>(PaletteIndex(palette, rgb));
            } else {
                // Two pixels share a byte, the even one in the high half: x = 5 goes to the low
                // half of byte 2. The |= relies on the line starting zeroed.
                line[x / 2] |=
                    static_cast<std::uint8_t>(PaletteIndex(palette, rgb) << (x % 2 ? 0 : 4));
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    // The mask: a set bit is transparent.
    for (std::size_t row = n; row-- > 0;) {
        std::vector<std::uint8_t> line(RowBytes(n, 1), 0);
        for (std::size_t x = 0; x < n; ++x) {
            // The leftmost pixel is the top bit: x = 10 sets 0x20 in byte 1.
            if (!picture.Opaque(int(x), int(row)))
                line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeIco(const std::vector<IcoImage>& images) {
    std::vector<std::vector<std::uint8_t>> dibs;
    for (const IcoImage& image : images)
        dibs.push_back(EncodeDib(*image.picture, image.bitsPerPixel));

    std::vector<std::uint8_t> out;
    Put16(out, 0); // reserved
    Put16(out, 1); // icon
    Put16(out, static_cast<std::uint32_t>(images.size()));
    // Pixel data begins after the directory and its entries: with nine images, at 6 + 16 * 9 =
    // 150. Each entry moves the offset past its own DIB, so the DIBs must be appended in this same
    // order.
    std::size_t offset = kDirectorySize + kEntrySize * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].picture->size;
        const int bits = images[i].bitsPerPixel;
        // Width, then height. A size of 256 becomes 0 in a byte, which the format reads as 256.
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(bits == 4 ? 16 : 0); // colour count: 0 when 256 or more
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<std::uint32_t>(bits));
        Put32(out, static_cast<std::uint32_t>(dibs[i].size()));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += dibs[i].size();
    }
    for (const auto& dib : dibs)
        out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

} // namespace icongen
