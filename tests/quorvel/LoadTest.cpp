// A long file through the whole viewer: memory stays flat however many
// frames play. The viewer is a test build whose waits between frames return
// at once; everything else is the real program, driven through its dialog.
#include "Clips.h"
#include "ViewerSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A sparse file of `frames` frames: black-green zeros, then a white last
// frame that tells when playback has reached the end.
bool WriteFileEndingWhite(const std::string& path, long frames) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::vector<unsigned char> last(testclips::kFrameBytes, 128);
    std::fill_n(last.begin(), testclips::kWidth * testclips::kHeight, 235);
    const bool written = fseeko(file, (frames - 1) * testclips::kFrameBytes, SEEK_SET) == 0 &&
                         std::fwrite(last.data(), 1, last.size(), file) == last.size();
    return std::fclose(file) == 0 && written;
}

long PeakResidentKb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

bool ShowsWhite(const testsupport::ViewerSession& viewer) {
    const auto& host = viewer.Host();
    const std::uint32_t pixel =
        testsupport::PixelAt(host.x + host.width / 2, host.y + host.height / 2);
    return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200;
}

// The sanitizer build holds freed blocks back for a while to catch late
// uses; the X library's small per-frame blocks would look like growth then.
std::string AllocatorOptions() {
    const char* set = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (set ? std::string(set) + ":" : "") +
           "quarantine_size_mb=0";
}

// Plays the file to its last frame and gives the viewer's peak resident
// memory then, in kB.
long PeakAfterPlaying(const std::string& path) {
    testsupport::ViewerSession viewer(QUORVEL_FASTPLAY_VIEWER, {AllocatorOptions()});
    EXPECT_TRUE(viewer.WaitForDialog());
    EXPECT_TRUE(viewer.Play(path));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return ShowsWhite(viewer); }, 120s))
        << "the last frame of " << path << " did not come up";
    const long peak = PeakResidentKb(viewer.process().Pid());
    viewer.KeyToDialog("Escape");
    EXPECT_EQ(viewer.Wait(20s), 0);
    return peak;
}

TEST(Load, TenThousandFramesPeakWithinOneMegabyteOfTen) {
    testclips::ScratchFolder scratch;
    const std::string shortFile = scratch / "short.yuv";
    const std::string longFile = scratch / "long.yuv";
    ASSERT_TRUE(WriteFileEndingWhite(shortFile, 10));
    ASSERT_TRUE(WriteFileEndingWhite(longFile, 10000));

    const long shortPeak = PeakAfterPlaying(shortFile);
    const long longPeak = PeakAfterPlaying(longFile);
    ASSERT_GT(shortPeak, 0);
    ASSERT_GT(longPeak, 0);
    EXPECT_LE(longPeak - shortPeak, 1024)
        << "10 frames: " << shortPeak << " kB, 10000 frames: " << longPeak << " kB";
}

} // namespace
