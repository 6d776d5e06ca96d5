// Files played through the whole viewer: chosen in the file chooser with
// real keys, shown in the host control, checked against ffmpeg's decoding.
#include "ViewerFixture.h"

#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using testsupport::WaitUntil;

using Playback = ViewerTest;

TEST_F(Playback, ShowsEveryFrameAsFfmpegDecodesItThenPlaysASecondFile) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto& host = viewer->Host();

    ASSERT_TRUE(viewer->Play(FirstClip()));
    // What the host holds, read the moment it holds it: the screen of a
    // compositing manager may put it there only after the 2 s of playback.
    testclips::Match during;
    EXPECT_TRUE(WaitUntil(
        [&] {
            during = testclips::BestMatch(viewer->HostPixelsHeld(), host.width, host.height,
                                          FirstClipFrames());
            return during.difference <= kPixelTolerance;
        },
        testsupport::kStepBound))
        << "closest frame " << during.frame << " at " << during.difference;
    EXPECT_LT(during.frame, 49) << "seen while it plays";
    EXPECT_TRUE(ShowsOneOf(*viewer, FirstClipFrames())) << "on the screen";
    if (const char* shot = std::getenv("QUORVEL_PLAYING_SCREENSHOT"))
        testsupport::SaveScreenshot(shot, viewer->Dialog());

    const auto last = testclips::BestMatch(PictureAfterPlayback(*viewer), host.width, host.height,
                                           FirstClipFrames());
    EXPECT_EQ(last.frame, 49);
    EXPECT_LE(last.difference, kPixelTolerance);
    EXPECT_FALSE(viewer->Wait(0ms)) << "the dialog stays open";

    ASSERT_TRUE(viewer->Play(SecondClip()));
    EXPECT_TRUE(ShowsOneOf(*viewer, SecondClipFrames()));
    const auto second = testclips::BestMatch(PictureAfterPlayback(*viewer), host.width, host.height,
                                             SecondClipFrames());
    EXPECT_EQ(second.frame, 49);
    EXPECT_LE(second.difference, kPixelTolerance);
    EXPECT_FALSE(viewer->Wait(0ms));
    EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
}

// The file's levels reach the screen as they stand, each at its own place,
// on either SDL: a grey ramp that rises 3 levels a column and 5 a row shows
// scaling, a shift by one pixel and a range expanded from video levels
// (footroom and headroom clipped, 200 shown as 214) alike.
TEST_F(Playback, AGreyRampShowsEveryLevelAtItsRealSizeAndPlace) {
    const std::string path = Scratch() / "ramp.yuv";
    const testclips::Picture ramp = testclips::WriteGreyRamp(path);
    ASSERT_FALSE(ramp.empty());

    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_TRUE(viewer->Play(path));
    ASSERT_TRUE(ShowsOneOf(*viewer, {ramp}));
    const auto shown = PictureAfterPlayback(*viewer);
    const auto& host = viewer->Host();
    std::string first;
    // SDL's integer conversion may round a grey one level off.
    EXPECT_EQ(testclips::PixelsOff(shown, host.width, host.height, ramp, 1, &first), 0)
        << "pixels off by more than one level of " << host.width << "x" << host.height
        << ", the first at " << first;
}

} // namespace
