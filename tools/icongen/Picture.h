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

// An opaque rectangle in pixels; a later one covers an earlier one.
struct Rect {
    int left, top, width, height;
    std::uint32_t argb;
};

// The picture at one size as rectangles painted in order, so that the
// bitmaps and the scalable icon share one geometry.
std::vector<Rect> BlocksLayout(int size);

Picture DrawBlocks(int size);

} // namespace icongen
