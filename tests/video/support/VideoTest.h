// Fixture for the playback core: a host window of its own, SDL's x11 driver,
// a scratch directory, and the core's members within reach as the main
// dialog will have them.
#pragma once

#include "HostWindow.h"
#include "SdlObserver.h"
#include "YuvFiles.h"

#include "video/VideoPlayback.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace videotest {

inline constexpr int kHostWidth = 400;
inline constexpr int kHostHeight = 320;
inline constexpr char kPitchesLine[] = "pitches:352, 176, 176\n";

class VideoTest : public ::testing::Test, public CVideoPlayback {
  protected:
    VideoTest() : host(kHostWidth, kHostHeight) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        ResetObservations();
    }

    void TearDown() override {
        FreeLiveOverlays();
        SDL_Quit();
    }

    // What `action` traced on standard error.
    static std::string TraceOf(const std::function<void()>& action) {
        ::testing::internal::CaptureStderr();
        action();
        return ::testing::internal::GetCapturedStderr();
    }

    // Sets up video in the host window, which must succeed.
    void InitVideoInHost() {
        bool ready = false;
        EXPECT_EQ(TraceOf([&] { ready = InitVideo(host.Id()); }), kPitchesLine);
        ASSERT_TRUE(ready);
        DrainPendingEvents();
    }

    // Takes what SDL queued at start-up (an activation event) without tracing.
    static void DrainPendingEvents() {
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        }
        ResetObservations();
    }

    // What every playback that showed its file leaves behind: overlay freed
    // while SDL was up, surface handed back once, buffers freed.
    static void ExpectReleased() {
        EXPECT_EQ(LiveOverlays(), 0);
        EXPECT_EQ(Seen().overlayFreesAfterQuit, 0);
        EXPECT_EQ(Seen().surfaceFrees, 1);
        EXPECT_EQ(Seen().surfaceFreesAfterQuit, 0);
        EXPECT_EQ(LiveFrameBuffers(), 0);
    }

    HostWindow host;
    ScratchDirectory scratch;
};

} // namespace videotest
