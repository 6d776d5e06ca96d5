// A long file through the whole viewer: memory stays flat however many
// frames play. The viewer is a test build whose waits between frames return
// at once; everything else is the real program, driven through its dialog.
#include "Clips.h"
#include "EndMarkedFile.h"
#include "ViewerSession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;

// Plays the file to its last frame and gives the viewer's peak resident
// memory then, in kB.
long PeakAfterPlaying(const std::string& path) {
    testsupport::ViewerSession viewer(QUORVEL_FASTPLAY_VIEWER);
    EXPECT_TRUE(viewer.WaitForDialog());
    EXPECT_TRUE(viewer.Play(path));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return testclips::ShowsLastFrame(viewer); }, 120s))
        << "the last frame of " << path << " did not come up";
    const long peak = testsupport::StatusKilobytes(viewer.process().Pid(), "VmHWM");
    viewer.KeyToDialog("Escape");
    EXPECT_EQ(viewer.Wait(testsupport::kStepBound), 0);
    return peak;
}

TEST(Load, TenThousandFramesPeakWithinOneMegabyteOfTen) {
    testclips::ScratchFolder scratch;
    const std::string shortFile = scratch / "short.yuv";
    const std::string longFile = scratch / "long.yuv";
    ASSERT_TRUE(testclips::WriteEndMarkedFile(shortFile, 10));
    ASSERT_TRUE(testclips::WriteEndMarkedFile(longFile, 10000));

    const long shortPeak = PeakAfterPlaying(shortFile);
    const long longPeak = PeakAfterPlaying(longFile);
    ASSERT_GT(shortPeak, 0);
    ASSERT_GT(longPeak, 0);
    // Under the sanitizers the peak is mostly their own shadow and allocator
    // caches, which drift by a megabyte from run to run (seen: 1056 kB
    // between two runs of one file); there the leak check stands for it,
    // and the plain build measures it.
    if (!QUORVEL_SANITIZED) {
        EXPECT_LE(longPeak - shortPeak, 1024)
            << "10 frames: " << shortPeak << " kB, 10000 frames: " << longPeak << " kB";
    }
}

} // namespace
