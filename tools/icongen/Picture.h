// The application's picture: three stacked blocks, one on top of two, on a
// transparent background, drawn at any icon size.
#pragma once

#include <cstdint>
#include <vector>

namespace icongen {

// Square image, row 0 at the top, 0xAARRGGBB with alpha 0 or 0xFF.
struct Picture {
    int size = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * size + x]; }
    bool Opaque(int x, int y) const { return At(x, y) >> 24 != 0; }
};

Picture DrawBlocks(int size);

} // namespace icongen
