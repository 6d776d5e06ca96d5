#include "YuvFiles.h"

#include "video/CifFrame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace videotest {

Bytes PatternFrame(int index) {
    Bytes frame(cif::kFrameBytes);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] =
            static_cast<unsigned char>(i * 13 + i / 352 + static_cast<std::size_t>(index) * 101);
    return frame;
}

Bytes FlatFrame(unsigned char y, unsigned char u, unsigned char v) {
    Bytes frame(cif::kLumaBytes, y);
    frame.insert(frame.end(), cif::kChromaBytes, u);
    frame.insert(frame.end(), cif::kChromaBytes, v);
    return frame;
}

Bytes PatternSequence(int frames, std::size_t extra) {
    Bytes bytes;
    for (int n = 0; n < frames; ++n) {
        const Bytes frame = PatternFrame(n);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    const Bytes partial = PatternFrame(frames);
    bytes.insert(bytes.end(), partial.begin(), partial.begin() + static_cast<long>(extra));
    return bytes;
}

bool SameFrame(const Bytes& shown, const Bytes& expected, std::string& difference) {
    if (shown.size() != expected.size()) {
        difference = "size " + std::to_string(shown.size()) + " instead of " +
                     std::to_string(expected.size());
        return false;
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != expected[i]) {
            const char* plane = i < cif::kLumaBytes                       ? "Y"
                                : i < cif::kLumaBytes + cif::kChromaBytes ? "U"
                                                                          : "V";
            difference = "byte " + std::to_string(i) + " (" + plane + ") is " +
                         std::to_string(shown[i]) + " instead of " + std::to_string(expected[i]);
            return false;
        }
    return true;
}

ScratchDirectory::ScratchDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvel-video-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no scratch directory");
    path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string ScratchDirectory::Write(const std::string& name, const Bytes& bytes) const {
    std::string file = Path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file);
    return file;
}

} // namespace videotest
