#include "ViewerFixture.h"

#include "EndMarkedFile.h"

namespace {

struct SharedClips {
    testclips::ScratchFolder folder;
    std::vector<testclips::Picture> firstFrames;
    std::vector<testclips::Picture> secondFrames;
    std::vector<testclips::Picture> shortFrames;
};

std::unique_ptr<SharedClips> g_clips;

} // namespace

void ViewerTest::SetUpTestSuite() {
    if (g_clips)
        return;
    g_clips = std::make_unique<SharedClips>();
    ASSERT_FALSE(g_clips->folder.path().empty());
    ASSERT_TRUE(testclips::MakeClip(FirstClip(), "testsrc", 50));
    ASSERT_TRUE(testclips::MakeClip(SecondClip(), "testsrc2", 50));
    ASSERT_TRUE(testclips::MakeClip(ShortClip(), "smptebars", 5));
    ASSERT_TRUE(testclips::WriteEndMarkedFile(EndlessClip(), 10000));
    g_clips->firstFrames = testclips::ReferenceFrames(FirstClip());
    g_clips->secondFrames = testclips::ReferenceFrames(SecondClip());
    ASSERT_EQ(g_clips->firstFrames.size(), 50u);
    g_clips->shortFrames = testclips::ReferenceFrames(ShortClip());
    ASSERT_EQ(g_clips->secondFrames.size(), 50u);
    ASSERT_EQ(g_clips->shortFrames.size(), 5u);
}

void ViewerTest::TearDownTestSuite() {}

std::string ViewerTest::FirstClip() {
    return g_clips->folder / "first.yuv";
}

std::string ViewerTest::SecondClip() {
    return g_clips->folder / "second.yuv";
}

std::string ViewerTest::ShortClip() {
    return g_clips->folder / "short.yuv";
}

std::string ViewerTest::EndlessClip() {
    return g_clips->folder / "endless.yuv";
}

const std::vector<testclips::Picture>& ViewerTest::FirstClipFrames() {
    return g_clips->firstFrames;
}

const std::vector<testclips::Picture>& ViewerTest::SecondClipFrames() {
    return g_clips->secondFrames;
}

const std::vector<testclips::Picture>& ViewerTest::ShortClipFrames() {
    return g_clips->shortFrames;
}

const testclips::ScratchFolder& ViewerTest::Scratch() {
    return g_clips->folder;
}

std::unique_ptr<testsupport::ViewerSession>
ViewerTest::StartViewer(const std::vector<std::string>& env, const std::vector<std::string>& args) {
    return std::make_unique<testsupport::ViewerSession>(QUORVEL_VIEWER, env, args);
}

bool ViewerTest::ShowsOneOf(testsupport::ViewerSession& viewer,
                            const std::vector<testclips::Picture>& frames,
                            std::chrono::milliseconds timeout) {
    return ShowsAnotherOneOf(viewer, frames, {}, timeout);
}

bool ViewerTest::ShowsAnotherOneOf(testsupport::ViewerSession& viewer,
                                   const std::vector<testclips::Picture>& frames,
                                   const std::vector<std::uint32_t>& shownBefore,
                                   std::chrono::milliseconds timeout) {
    const auto& host = viewer.Host();
    return testsupport::WaitUntil(
        [&] {
            const auto pixels = viewer.HostPixels();
            return pixels != shownBefore &&
                   testclips::BestMatch(pixels, host.width, host.height, frames).difference <=
                       kPixelTolerance;
        },
        timeout);
}

std::vector<std::uint32_t> ViewerTest::PictureAfterPlayback(testsupport::ViewerSession& viewer) {
    using namespace std::chrono_literals;
    // A playback holds the viewer's loop until its last frame is out.
    EXPECT_TRUE(viewer.Answers()) << "the playback did not end";
    // A compositing manager puts it on the screen later.
    const auto held = viewer.HostPixelsHeld();
    if (!testsupport::WaitUntil([&] { return viewer.HostPixels() == held; },
                                testsupport::kStepBound)) {
        ADD_FAILURE() << "the screen does not show the host's last frame";
        if (viewer.HostPixelsHeld() == held && testsupport::MutterComposites())
            testsupport::HeldBack("the screen showing the host's last frame",
                                  testsupport::kStepBound);
    }
    return viewer.HostPixels();
}
