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

void DrawBlock(Picture& picture, int left, int top, int side, int line, BlockColours colours) {
    for (int y = top; y < top + side; ++y) {
        for (int x = left; x < left + side; ++x) {
            int inX = x - left, inY = y - top;
            int edge = std::min({inX, inY, side - 1 - inX, side - 1 - inY});
            std::uint32_t colour = colours.face;
            if (edge < line)
                colour = kOutline;
            else if (side - 1 - inX < 2 * line || side - 1 - inY < 2 * line)
                colour = colours.shade; // the lower and right faces fall in shadow
            picture.argb[static_cast<std::size_t>(y) * picture.size + x] = colour;
        }
    }
}

} // namespace

Picture DrawBlocks(int size) {
    Picture picture{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
    const int margin = std::max(1, size / 16);
    const int gap = std::max(1, size / 24);
    const int line = std::max(1, size / 24);
    const int side = (size - 2 * margin - gap) / 2;
    const int extent = 2 * side + gap;
    const int left = (size - extent) / 2;
    const int top = (size - extent) / 2;
    DrawBlock(picture, left + (extent - side) / 2, top, side, line, kTop);
    DrawBlock(picture, left, top + side + gap, side, line, kBottomLeft);
    DrawBlock(picture, left + side + gap, top + side + gap, side, line, kBottomRight);
    return picture;
}

} // namespace icongen
