#include "WinePlayback.h"

namespace winetests {

using namespace std::chrono_literals;

Playback PlayToTheEnd(testsupport::WineViewer& viewer, const std::string& clip,
                      const std::vector<testclips::Picture>& frames) {
    Playback playback;
    if (!viewer.Play(clip))
        return playback;
    const auto& host = viewer.Host();
    const auto showing = [&] {
        return testclips::BestMatch(viewer.HostPixels(), host.width, host.height, frames);
    };
    // Seen once, the playback has begun; answered, it has ended.
    playback.seen =
        testsupport::WaitUntil([&] { return showing().difference <= testclips::kPixelTolerance; },
                               testsupport::kStepBound);
    playback.ended = viewer.Answers();
    playback.last = showing();
    return playback;
}

} // namespace winetests
