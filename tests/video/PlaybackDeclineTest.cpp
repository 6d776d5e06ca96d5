#include "support/VideoTest.h"

#include "ClientSlots.h"

#include <optional>
#include <string>

namespace videotest {
namespace {

// Reaching fopen with this path would end the whole test run: every decline
// below proves that the file was never opened.
const std::string kUnopenable = "/nonexistent/quorvel declined.yuv";

class PlaybackDeclineTest : public VideoTest {
  protected:
    static void ExpectNothingTouched() {
        EXPECT_TRUE(Seen().frames.empty());
        EXPECT_EQ(Seen().overlayLocks, 0);
        EXPECT_TRUE(Seen().waits.empty());
        EXPECT_EQ(Seen().surfaceFrees, 0);
        EXPECT_EQ(Seen().overlayFreesAfterQuit, 0);
        EXPECT_EQ(LiveFrameBuffers(), 0);
    }
};

enum class NoVideo { NeverSetUp, ModeFailed, OverlayFailed, OtherDriver };

const char* NameOf(NoVideo noVideo) {
    constexpr const char* kNames[] = {"NeverSetUp", "ModeFailed", "OverlayFailed", "OtherDriver"};
    return kNames[static_cast<int>(noVideo)];
}

void PrintTo(NoVideo noVideo, std::ostream* out) {
    *out << NameOf(noVideo);
}

class NoVideoTest : public PlaybackDeclineTest, public ::testing::WithParamInterface<NoVideo> {};

TEST_P(NoVideoTest, DeclinesBeforeAllocatingOrOpening) {
    if (GetParam() != NoVideo::NeverSetUp) {
        // A refused connection fails the mode as it does for real.
        std::optional<testsupport::ClientSlots> slots;
        if (GetParam() == NoVideo::ModeFailed)
            slots.emplace();
        if (GetParam() == NoVideo::OverlayFailed)
            FailOverlayCreation();
        if (GetParam() == NoVideo::OtherDriver)
            ReportVideoDriver("caca");
        TraceOf([&] { EXPECT_FALSE(InitVideo(host.Id())); });
        ResetObservations();
    }
    EXPECT_EQ(TraceOf([&] { PlayYUVFile(kUnopenable.c_str()); }),
              "no video output, file not played! - " + kUnopenable + "\n");
    EXPECT_EQ(FrameBufferAllocations(), 0);
    ExpectNothingTouched();
}

INSTANTIATE_TEST_SUITE_P(SetUps, NoVideoTest,
                         ::testing::Values(NoVideo::NeverSetUp, NoVideo::ModeFailed,
                                           NoVideo::OverlayFailed, NoVideo::OtherDriver),
                         [](const ::testing::TestParamInfo<NoVideo>& noVideo) {
                             return std::string(NameOf(noVideo.param));
                         });

TEST_F(PlaybackDeclineTest, PumpShutdownStopsBeforeTheFirstFrameAndLaterPlaybacksDecline) {
    InitVideoInHost();
    const std::string path = scratch.Write("two.yuv", PatternSequence(2, 0));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    ASSERT_EQ(SDL_PushEvent(&press), 0);

    EXPECT_EQ(TraceOf([&] { PlayYUVFile(path.c_str()); }), "========SDL VIDEORESIZE EVENT START"
                                                           "SDL shut down, playback stopped! - " +
                                                               path + "\n");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    ExpectNothingTouched();

    EXPECT_EQ(TraceOf([&] { PlayYUVFile(path.c_str()); }),
              "SDL shut down, file not played! - " + path + "\n");
    ExpectNothingTouched();
}

class AllocationFailureTest : public PlaybackDeclineTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(AllocationFailureTest, EndsBeforeOpeningAndFreesWhatItGot) {
    InitVideoInHost();
    FailBufferAllocation(GetParam());
    EXPECT_EQ(TraceOf([&] { PlayYUVFile(kUnopenable.c_str()); }),
              "out of memory, file not played! - " + kUnopenable + "\n");
    EXPECT_EQ(FrameBufferAllocations(), GetParam() + 1);
    ExpectNothingTouched();

    const std::string path = scratch.Write("one.yuv", PatternFrame(0));
    PlayYUVFile(path.c_str());
    EXPECT_EQ(Seen().frames.size(), 1u);
    ExpectReleased();
}

std::string BufferName(const ::testing::TestParamInfo<int>& buffer) {
    static const char* const kNames[] = {"Luma", "FirstChroma", "SecondChroma"};
    return kNames[buffer.param];
}

INSTANTIATE_TEST_SUITE_P(Buffers, AllocationFailureTest, ::testing::Values(0, 1, 2), BufferName);

} // namespace
} // namespace videotest
