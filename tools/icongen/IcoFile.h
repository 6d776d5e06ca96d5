// Writes an .ico file: uncompressed DIB images with their 1-bit masks.
#pragma once

#include "Picture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace icongen {

struct IcoImage {
    const Picture* picture;
    int bitsPerPixel; // 4, 8 or 24
};

// The file bytes, images in the order given.
std::vector<std::uint8_t> EncodeIco(const std::vector<IcoImage>& images);

} // namespace icongen
