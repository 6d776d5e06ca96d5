// icongen ICO PNGDIR: draws the application's picture and writes the icon
// file the resource script includes (nine images: 4, 8 and 24 bits at 48,
// 32 and 16 pixels), PNG icons PNGDIR/quorvel-{16,32,48,64,128,256}.png and
// the scalable PNGDIR/quorvel.svg, whose geometry is the 256-pixel one.
#include "IcoFile.h"
#include "PngFile.h"
#include "SvgFile.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Software centres want 64 pixels at least; the window's own icons stay
// at the sizes the resource has always carried.
constexpr int kIcoSizes[] = {48, 32, 16};
constexpr int kLargerSizes[] = {64, 128, 256};
constexpr int kSvgSize = 256;

void WriteFile(const std::string& path, const void* bytes, std::size_t size) {
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen ICO PNGDIR\n");
        return 2;
    }
    try {
        std::map<int, icongen::Picture> pictures;
        for (int size : kIcoSizes)
            pictures[size] = icongen::DrawBlocks(size);

        std::vector<icongen::IcoImage> images;
        for (int bits : {4, 8, 24})
            for (int size : kIcoSizes)
                images.push_back({&pictures[size], bits});
        const auto ico = icongen::EncodeIco(images);
        WriteFile(argv[1], ico.data(), ico.size());

        for (int size : kLargerSizes)
            pictures[size] = icongen::DrawBlocks(size);
        const std::string dir = argv[2];
        for (const auto& [size, picture] : pictures)
            icongen::WritePng(picture, dir + "/quorvel-" + std::to_string(size) + ".png");
        const std::string svg = icongen::EncodeSvg(kSvgSize, icongen::BlocksLayout(kSvgSize));
        WriteFile(dir + "/quorvel.svg", svg.data(), svg.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
