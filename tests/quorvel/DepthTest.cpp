// The video on X screens of other depths than 24 bits: the picture wherever
// the server offers a visual SDL can draw in (a 10-bit display's 30-bit
// screen has 32-bit ones), otherwise one line that says why.
#include "ViewerFixture.h"

#include <X11/Xlib.h>

namespace {

using Depth = ViewerTest;

// The depth of the screen and the fewest bits any of its colours has.
struct Screen {
    int depth = 0;
    int bits = 0;
};

int Bits(unsigned long mask) {
    int bits = 0;
    for (; mask != 0; mask >>= 1)
        bits += static_cast<int>(mask & 1);
    return bits;
}

Screen ThisScreen() {
    Screen screen;
    if (Display* display = XOpenDisplay(nullptr)) {
        screen.depth = DefaultDepth(display, DefaultScreen(display));
        const Visual* visual = DefaultVisual(display, DefaultScreen(display));
        screen.bits =
            std::min({Bits(visual->red_mask), Bits(visual->green_mask), Bits(visual->blue_mask)});
        XCloseDisplay(display);
    }
    return screen;
}

TEST_F(Depth, TheRampShowsWhereSdlCanDrawElseTheSetUpSaysWhy) {
    const Screen screen = ThisScreen();
    ASSERT_GT(screen.depth, 0) << "no X display";
    SCOPED_TRACE("a screen of depth " + std::to_string(screen.depth));
    const std::string path = Scratch() / "ramp.yuv";
    const testclips::Picture ramp = testclips::WriteGreyRamp(path);
    ASSERT_FALSE(ramp.empty());

    auto viewer = StartViewer();
    if (screen.depth == 8) {
        // A palette and no TrueColor visual beside it, where the toolkit
        // cannot paint the dialog either: the layer says why the video area
        // stays black, before SDL tries. The classic library then declines
        // in a line of its own; the compatibility library cannot tell, and
        // goes on to draw nothing.
        const std::string why =
            "no TrueColor visual of 15 bits or more on the X screen (depth 8): the video area "
            "stays black\n";
        // The set-up's end: SDL's own line, of failure or success.
        std::string trace;
        ASSERT_TRUE(testsupport::WaitUntil(
            [&] {
                trace = viewer->Trace();
                return trace.find("error SDL") != std::string::npos ||
                       trace.find("pitches:") != std::string::npos;
            },
            testsupport::kStepBound))
            << trace;
        EXPECT_TRUE(trace.find(why) != std::string::npos) << trace;
        if (!testclips::OnSdlCompat()) {
            EXPECT_NE(trace.find("error SDL CreateYUVOverlay! - "), std::string::npos) << trace;
        }
        return;
    }
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_TRUE(viewer->Play(path));
    // Each channel as exact as the screen keeps it.
    const int tolerance = 1 + (screen.bits < 8 ? 255 >> screen.bits : 0);
    const auto& host = viewer->Host();
    std::string first;
    int off = 0;
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            off = testclips::PixelsOff(viewer->HostPixels(), host.width, host.height, ramp,
                                       tolerance, &first);
            return off == 0;
        },
        testsupport::kStepBound))
        << off << " pixels of " << host.width << "x" << host.height << " off by more than "
        << tolerance << " levels, the first at " << first << "; trace: " << viewer->Trace();
    EXPECT_TRUE(viewer->Trace().starts_with("pitches:352, 176, 176\n")) << viewer->Trace();
    EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
}

} // namespace
