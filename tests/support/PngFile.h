// PNG files read back for comparison with the screen or with decoded icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // 0xAARRGGBB, row by row; empty when unreadable
};

PngImage ReadPng(const std::string& path);

} // namespace testsupport
