#include "Picture.h"

#include <algorithm>

namespace icongen {

namespace {

// Every colour is one of the 16 standard colours, so the 4-bit image shows
// the same picture as the deeper ones.
constexpr std::uint32_t kOutline = 0xFF000000;

struct BlockColours {
    std::uint32_t face;
    std::uint32_t shade;
};

constexpr BlockColours kTop{0xFFFF0000, 0xFF800000};         // red, maroon
constexpr BlockColours kBottomLeft{0xFF00FF00, 0xFF008000};  // lime, green
constexpr BlockColours kBottomRight{0xFF0000FF, 0xFF000080}; // blue, navy

// The outline, inside it the lower and right faces in shadow two lines
// wide, and over the rest the lit face.
void AddBlock(std::vector<Rect>& rects, int left, int top, int side, int line,
              BlockColours colours) {
    rects.push_back({left, top, side, side, kOutline});
    rects.push_back({left + line, top + line, side - 2 * line, side - 2 * line, colours.shade});
    rects.push_back({left + line, top + line, side - 3 * line, side - 3 * line, colours.face});
}

} // namespace

std::vector<Rect> BlocksLayout(int size) {
    const int margin = std::max(1, size / 16);
    const int gap = std::max(1, size / 24);
    const int line = std::max(1, size / 24);
    const int side = (size - 2 * margin - gap) / 2;
    const int extent = 2 * side + gap;
    const int left = (size - extent) / 2;
    const int top = (size - extent) / 2;
    std::vector<Rect> rects;
    AddBlock(rects, left + (extent - side) / 2, top, side, line, kTop);
    AddBlock(rects, left, top + side + gap, side, line, kBottomLeft);
    AddBlock(rects, left + side + gap, top + side + gap, side, line, kBottomRight);
    return rects;
}

Picture DrawBlocks(int size) {
    Picture picture{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    for (const Rect& r : BlocksLayout(size))
        for (int y = r.top; y < r.top + r.height; ++y)
            std::fill_n(picture.argb.begin() + static_cast<std::ptrdiff_t>(y) * size + r.left,
                        r.width, r.argb);
    return picture;
}

} // namespace icongen
