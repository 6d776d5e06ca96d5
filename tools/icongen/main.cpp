// icongen ICO PNGDIR: draws the application's picture and writes the icon
// file the resource script includes (nine images: 4, 8 and 24 bits at 48,
// 32 and 16 pixels) and PNG icons PNGDIR/quorvel-{16,32,48}.png.
#include "IcoFile.h"
#include "PngFile.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icongen ICO PNGDIR\n");
        return 2;
    }
    try {
        std::map<int, icongen::Picture> pictures;
        for (int size : {48, 32, 16})
            pictures[size] = icongen::DrawBlocks(size);

        std::vector<icongen::IcoImage> images;
        for (int bits : {4, 8, 24})
            for (int size : {48, 32, 16})
                images.push_back({&pictures[size], bits});
        const auto ico = icongen::EncodeIco(images);
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(ico.data()),
                  static_cast<std::streamsize>(ico.size()));
        if (!out.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[1]);

        for (const auto& [size, picture] : pictures)
            icongen::WritePng(picture,
                              std::string(argv[2]) + "/quorvel-" + std::to_string(size) + ".png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "icongen: %s\n", e.what());
        return 1;
    }
    return 0;
}
