#include "Clips.h"

#include "XSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testclips {

using namespace std::chrono_literals;

ScratchFolder::ScratchFolder() {
    char pattern[] = "/tmp/quorvel-clips-XXXXXX";
    path_ = mkdtemp(pattern) ? pattern : "";
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

bool OnSdlCompat() {
    static const bool compat = [] {
        const char* sdl = std::getenv("QUORVEL_SDL");
        return sdl && std::string(sdl) == "compat";
    }();
    return compat;
}

bool MakeClip(const std::string& path, const std::string& source, int frames) {
    // A picture twice the size, cropped at a window that moves 5 pixels
    // right and 3 down per frame.
    return MakeClipOf(path, source + "=size=704x576:rate=25,crop=352:288:'n*5':'n*3'", frames);
}

bool MakeClipOf(const std::string& path, const std::string& graph, int frames) {
    testsupport::Process ffmpeg({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi",
                                 "-i", graph, "-frames:v", std::to_string(frames), "-pix_fmt",
                                 "yuv420p", "-f", "rawvideo", path});
    return ffmpeg.Started() && ffmpeg.Wait(60s).value_or(-1) == 0;
}

std::vector<Picture> ReferenceFrames(const std::string& path) {
    const std::string rgb = path + ".rgb";
    // Full range, Y as it stands; each chroma sample shared by the pixels it
    // covers, as both libraries convert.
    const char* scale = "scale=in_range=full:out_range=full:flags=neighbor+full_chroma_inp";
    testsupport::Process ffmpeg({"ffmpeg",   "-nostdin", "-loglevel", "error",    "-y",
                                 "-f",       "rawvideo", "-pix_fmt",  "yuv420p",  "-video_size",
                                 "352x288",  "-i",       path,        "-vf",      scale,
                                 "-pix_fmt", "rgb24",    "-f",        "rawvideo", rgb});
    std::vector<Picture> frames;
    if (!ffmpeg.Started() || ffmpeg.Wait(60s).value_or(-1) != 0)
        return frames;
    std::ifstream file(rgb, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    std::remove(rgb.c_str());
    const std::size_t pictureBytes = kWidth * kHeight * 3;
    for (std::size_t start = 0; start + pictureBytes <= bytes.size(); start += pictureBytes) {
        Picture picture(kWidth * kHeight);
        for (std::size_t i = 0; i < picture.size(); ++i) {
            const unsigned char* p = &bytes[start + i * 3];
            picture[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        }
        frames.push_back(std::move(picture));
    }
    return frames;
}

namespace {

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

} // namespace

Picture WriteGreyRamp(const std::string& path) {
    std::vector<char> frame(kFrameBytes, static_cast<char>(128));
    Picture picture(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto level = static_cast<std::uint32_t>((3 * x + 5 * y) % 256);
            frame[static_cast<std::size_t>(y * kWidth + x)] = static_cast<char>(level);
            picture[static_cast<std::size_t>(y * kWidth + x)] = level * 0x010101u;
        }
    std::ofstream file(path, std::ios::binary);
    if (!file.write(frame.data(), static_cast<long>(frame.size())))
        return {};
    return picture;
}

int PixelsOff(const std::vector<std::uint32_t>& capture, int width, int height,
              const Picture& reference, int tolerance, std::string* first) {
    if (width > kWidth || height > kHeight ||
        capture.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return width * height;
    int off = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t got = capture[static_cast<std::size_t>(y * width + x)];
            const std::uint32_t want = reference[static_cast<std::size_t>(y * kWidth + x)];
            bool near = true;
            for (int shift : {16, 8, 0})
                near = near && std::abs(Channel(got, shift) - Channel(want, shift)) <= tolerance;
            if (!near && off++ == 0 && first)
                *first = std::to_string(x) + "," + std::to_string(y) + ": " +
                         std::to_string(got & 0xFF) + " for " + std::to_string(want & 0xFF);
        }
    return off;
}

double MeanDifference(const std::vector<std::uint32_t>& capture, int width, int height,
                      const Picture& reference) {
    if (width > kWidth || height > kHeight ||
        capture.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return 1e9;
    double sum = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = capture[static_cast<std::size_t>(y * width + x)];
            const std::uint32_t b = reference[static_cast<std::size_t>(y * kWidth + x)];
            for (int shift : {16, 8, 0})
                sum += std::abs(Channel(a, shift) - Channel(b, shift));
        }
    }
    return sum / (3.0 * width * height);
}

Match BestMatch(const std::vector<std::uint32_t>& capture, int width, int height,
                const std::vector<Picture>& references) {
    Match best;
    for (std::size_t i = 0; i < references.size(); ++i) {
        const double difference = MeanDifference(capture, width, height, references[i]);
        if (difference < best.difference)
            best = Match{static_cast<int>(i), difference};
    }
    return best;
}

} // namespace testclips
