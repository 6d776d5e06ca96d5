/*
 * Writes a test clip that is one hole up to its white last frame, and tells from the host's centre
 * pixel which part is on screen.
 */
#include "EndMarkedFile.h"

#include "Clips.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace testclips {

bool WriteEndMarkedFile(const std::string& path, long frames) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::vector<unsigned char> last(kFrameBytes, 128);
    std::fill_n(last.begin(), kWidth * kHeight, 235);
    // Seeking past the end leaves a hole that reads as zeros: for 10 frames, nine are skipped and
    // one written. With frames 0 the negative offset fails the seek.
    const bool written = fseeko(file, (frames - 1) * kFrameBytes, SEEK_SET) == 0 &&
                         std::fwrite(last.data(), 1, last.size(), file) == last.size();
    // Closes even after a failed write; buffered data may fail only here.
    return std::fclose(file) == 0 && written;
}

namespace {

std::uint32_t HostCentre(const testsupport::ViewerSession& viewer) {
    const auto& host = viewer.Host();
    return testsupport::PixelAt(host.x + host.width / 2, host.y + host.height / 2);
}

} // namespace

bool ShowsLastFrame(const testsupport::ViewerSession& viewer) {
    const std::uint32_t pixel = HostCentre(viewer);
    // White passes in all three channels; the leading frames' green fails on red and blue.
    return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200;
}

// Samples of 0 in all three planes: no red or blue, some green.
bool ShowsLeadingFrame(const testsupport::ViewerSession& viewer) {
    const std::uint32_t pixel = HostCentre(viewer);
    return ((pixel >> 16) & 0xFF) < 40 && ((pixel >> 8) & 0xFF) > 80 && (pixel & 0xFF) < 40;
}

} // namespace testclips
