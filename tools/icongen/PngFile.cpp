#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace icongen {

namespace {

// A type of its own, not decltype(&std::fclose): glibc declares fclose with
// attributes that a template argument drops, with a warning.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

void WritePng(const Picture& picture, const std::string& path) {
    std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw std::runtime_error("cannot create " + path);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.size);
    image.height = static_cast<png_uint_32>(picture.size);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t pixel : picture.argb) {
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgba.push_back(static_cast<std::uint8_t>(pixel));
        rgba.push_back(static_cast<std::uint8_t>(pixel >> 24));
    }
    if (!png_image_write_to_stdio(&image, file.get(), 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot write " + path + ": " + image.message);
    // What stdio still buffers is written here, and may not fit.
    if (std::fclose(file.release()) != 0)
        throw std::runtime_error("cannot write " + path);
}

} // namespace icongen
