// What the viewer's end-to-end tests share: the clips they play, made once
// per test program, and the viewer's path.
#pragma once

#include "Clips.h"
#include "ViewerSession.h"

#include <gtest/gtest.h>
#include <memory>

class ViewerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // 50 frames of ffmpeg's test pattern, and 50 of its second one.
    static std::string FirstClip();
    static std::string SecondClip();
    // 5 frames, for tests that need a playback but not its pixels.
    static std::string ShortClip();
    // 10,000 frames, some 7 minutes (EndMarkedFile.h): a playback that
    // lasts longer than any test.
    static std::string EndlessClip();
    static const std::vector<testclips::Picture>& FirstClipFrames();
    static const std::vector<testclips::Picture>& SecondClipFrames();
    static const std::vector<testclips::Picture>& ShortClipFrames();
    static const testclips::ScratchFolder& Scratch();

    static std::unique_ptr<testsupport::ViewerSession>
    StartViewer(const std::vector<std::string>& env = {},
                const std::vector<std::string>& args = {});

    // Whether the viewer's host shows one of `frames` within `timeout`.
    static bool ShowsOneOf(testsupport::ViewerSession& viewer,
                           const std::vector<testclips::Picture>& frames,
                           std::chrono::milliseconds timeout = testsupport::kStepBound);
    // The same for a frame that is not the picture `shownBefore`: the first
    // of a playback while the last one's last frame may still show.
    static bool ShowsAnotherOneOf(testsupport::ViewerSession& viewer,
                                  const std::vector<testclips::Picture>& frames,
                                  const std::vector<std::uint32_t>& shownBefore,
                                  std::chrono::milliseconds timeout = testsupport::kStepBound);
    // The host's picture once the playback on has ended: its last frame, as
    // the screen shows it. Only for a playback known to have begun (a frame
    // only it shows was seen, or its trace line came): right after the
    // chooser goes, the viewer's loop still answers before the file plays.
    static std::vector<std::uint32_t> PictureAfterPlayback(testsupport::ViewerSession& viewer);
};

using testclips::kPixelTolerance;
