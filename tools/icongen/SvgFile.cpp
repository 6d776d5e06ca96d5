/*
 * Formats the rectangles as SVG text, where later ones paint over earlier ones.
 */
#include "SvgFile.h"

#include <iomanip>
#include <sstream>

namespace icongen {

std::string EncodeSvg(int size, const std::vector<Rect>& rects) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n";
    // std::hex stays set on the stream, so std::dec must restore decimal for the next coordinates.
    // Alpha is dropped: 0xFF008000 gives #008000.
    for (const Rect& r : rects)
        svg << "  <rect x=\"" << r.left << "\" y=\"" << r.top << "\" width=\"" << r.width
            << "\" height=\"" << r.height << "\" fill=\"#" << std::hex << std::setfill('0')
            << std::setw(6) << (r.argb & 0xFFFFFF) << std::dec << "\"/>\n";
    svg << "</svg>\n";
    return svg.str();
}

} // namespace icongen
