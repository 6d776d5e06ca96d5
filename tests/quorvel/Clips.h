// Raw CIF clips made by ffmpeg for the viewer to play, and the pictures
// ffmpeg itself decodes from them, to hold the screen against.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testclips {

inline constexpr int kWidth = 352;
inline constexpr int kHeight = 288;
inline constexpr long kFrameBytes = kWidth * kHeight * 3 / 2;

// A folder of its own under /tmp, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Writes `frames` frames of I420 whose picture moves by a few pixels from
// one frame to the next, so that no two frames look alike. `source` is an
// ffmpeg test source ("testsrc", "testsrc2", "smptebars").
bool MakeClip(const std::string& path, const std::string& source, int frames);
// Writes `frames` frames of I420 that the ffmpeg filter graph `graph` draws
// at 352x288.
bool MakeClipOf(const std::string& path, const std::string& graph, int frames);

// A 0xRRGGBB picture of kWidth x kHeight, row by row.
using Picture = std::vector<std::uint32_t>;

// Writes one I420 frame of a grey ramp that rises 3 levels a column and 5 a
// row, with neutral chroma, to `path`, and returns the picture it is: a
// picture scaled, shifted by a pixel or with its levels changed differs
// from it at once. An empty picture when the file cannot be written.
Picture WriteGreyRamp(const std::string& path);

// How many pixels of a `width` x `height` capture differ by more than
// `tolerance` levels in a channel from the top-left part of `reference` at
// its real size; `first` describes the first of them.
int PixelsOff(const std::vector<std::uint32_t>& capture, int width, int height,
              const Picture& reference, int tolerance, std::string* first = nullptr);

// Every frame of the raw file as ffmpeg decodes it at full range, as SDL
// shows it.
std::vector<Picture> ReferenceFrames(const std::string& path);

// Whether the run's SDL 1.2 is the compatibility library over SDL 2
// (QUORVEL_SDL=compat) rather than the classic one. Both show the top-left
// part of the picture at its real size, its colours from full-range samples.
bool OnSdlCompat();

// The mean absolute difference per colour channel between a `width` x
// `height` capture and the top-left part of `reference` at its real size.
double MeanDifference(const std::vector<std::uint32_t>& capture, int width, int height,
                      const Picture& reference);

struct Match {
    int frame = -1;
    double difference = 1e9;
};
// A capture matches a reference frame when it is at most this far from it,
// per channel on average: SDL rounds differently from ffmpeg and shares
// chroma between pixel pairs, while a wrong frame or swapped chroma planes
// are far beyond it.
inline constexpr double kPixelTolerance = 4.0;
// The reference frame closest to the capture.
Match BestMatch(const std::vector<std::uint32_t>& capture, int width, int height,
                const std::vector<Picture>& references);

} // namespace testclips
