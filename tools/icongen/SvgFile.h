// Writes the picture's rectangles as a scalable icon.
#pragma once

#include "Picture.h"

#include <string>

namespace icongen {

// An SVG document of size x size user units, the rectangles in their order.
std::string EncodeSvg(int size, const std::vector<Rect>& rects);

} // namespace icongen
