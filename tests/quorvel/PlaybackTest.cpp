// Files played through the whole viewer: chosen in the file chooser with
// real keys, shown in the host control, checked against ffmpeg's decoding.
#include "ViewerFixture.h"

#include <cstdlib>
#include <fstream>

namespace {

using namespace std::chrono_literals;
using testsupport::WaitUntil;

using Playback = ViewerTest;

TEST_F(Playback, ShowsEveryFrameAsFfmpegDecodesItThenPlaysASecondFile) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto& host = viewer->Host();

    ASSERT_TRUE(viewer->Play(FirstClip()));
    testclips::Match during;
    EXPECT_TRUE(WaitUntil(
        [&] {
            during = testclips::BestMatch(viewer->HostPixels(), host.width, host.height,
                                          FirstClipFrames());
            return during.difference <= kPixelTolerance;
        },
        5s))
        << "closest frame " << during.frame << " at " << during.difference;
    EXPECT_LT(during.frame, 49) << "seen while it plays";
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
    using testclips::kHeight;
    using testclips::kWidth;
    std::vector<char> frame(testclips::kFrameBytes, static_cast<char>(128));
    testclips::Picture expected(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto level = static_cast<std::uint32_t>((3 * x + 5 * y) % 256);
            frame[static_cast<std::size_t>(y * kWidth + x)] = static_cast<char>(level);
            expected[static_cast<std::size_t>(y * kWidth + x)] = level * 0x010101u;
        }
    const std::string ramp = Scratch() / "ramp.yuv";
    std::ofstream(ramp, std::ios::binary).write(frame.data(), static_cast<long>(frame.size()));

    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_TRUE(viewer->Play(ramp));
    ASSERT_TRUE(ShowsOneOf(*viewer, {expected}));
    const auto shown = PictureAfterPlayback(*viewer);
    const auto& host = viewer->Host();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(host.width) * host.height);
    int off = 0;
    std::string first;
    for (int y = 0; y < host.height; ++y)
        for (int x = 0; x < host.width; ++x) {
            const std::uint32_t got = shown[static_cast<std::size_t>(y * host.width + x)];
            const std::uint32_t want = expected[static_cast<std::size_t>(y * kWidth + x)];
            // SDL's integer conversion may round a grey one level off.
            bool near = true;
            for (int shift : {16, 8, 0})
                near = near && std::abs(static_cast<int>((got >> shift) & 0xFF) -
                                        static_cast<int>((want >> shift) & 0xFF)) <= 1;
            if (!near && off++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + ": " +
                        std::to_string(got & 0xFF) + " for " + std::to_string(want & 0xFF);
        }
    EXPECT_EQ(off, 0) << "pixels off by more than one level of " << host.width << "x" << host.height
                      << ", the first at " << first;
}

} // namespace
