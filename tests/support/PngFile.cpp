#include "PngFile.h"

#include <png.h>

namespace testsupport {

PngImage ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA; // little-endian words of 0xAARRGGBB
    PngImage read{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<std::uint32_t>(image.width * image.height)};
    if (!png_image_finish_read(&image, nullptr, read.argb.data(), 0, nullptr))
        return {};
    return read;
}

} // namespace testsupport
