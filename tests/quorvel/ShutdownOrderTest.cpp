// The end of the process, seen from a test build of the viewer that reports
// what is still alive when SDL shuts down and when the application object
// has gone (ShutdownProbe.cpp).
#include "Clips.h"
#include "EndMarkedFile.h"
#include "ViewerSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Ending {
    const char* name;
    std::function<void(testsupport::ViewerSession&)> end;
    int exitStatus;
};

void PrintTo(const Ending& e, std::ostream* os) {
    *os << e.name;
}

class ShutdownOrder : public ::testing::TestWithParam<Ending> {};

// A file that plays for minutes.
const std::string& LongFile() {
    // Statics are made once, in this order, at the first call: the folder has to exist before the
    // file is written into it. The file is shared by later calls, while the check below runs at
    // each call and so reports a failed write every time.
    static const testclips::ScratchFolder scratch;
    static const std::string path = scratch / "long.yuv";
    static const bool written = testclips::WriteEndMarkedFile(path, 10000);
    EXPECT_TRUE(written);
    return path;
}

void KillWindow(testsupport::ViewerSession& v) {
    ASSERT_EQ(testsupport::KillClientOf(v.Dialog()), 0);
}

TEST_P(ShutdownOrder, SdlGoesFirstThenTheApplicationWhileTheTraceStaysUp) {
    testsupport::ViewerSession viewer(QUORVEL_SHUTDOWN_PROBE);
    ASSERT_TRUE(viewer.WaitForDialog());
    // An assertion that fails inside an ending returns from that ending only. The test still goes
    // on to wait for the process.
    GetParam().end(viewer);
    auto status = viewer.Wait(std::chrono::seconds(10));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, GetParam().exitStatus);

    const std::string trace = viewer.Trace();
    // The flags are part of the text searched for, so a line with another state counts as missing.
    // At SDL_Quit both the application object and the trace must be up; at the second line only
    // the trace.
    const auto sdlQuit = trace.find("[probe] SDL_Quit app=1 trace=1\n");
    const auto appGone = trace.find("[probe] app gone app=0 trace=1\n");
    // Both lines must be found before their offsets are compared: npos is the largest value, so a
    // missing second line would otherwise pass as the later one.
    ASSERT_NE(sdlQuit, std::string::npos) << trace;
    ASSERT_NE(appGone, std::string::npos) << trace;
    EXPECT_LT(sdlQuit, appGone) << trace;
}

INSTANTIATE_TEST_SUITE_P(
    Viewer, ShutdownOrder,
    ::testing::Values(Ending{"NormalClose",
                             [](testsupport::ViewerSession& v) { v.KeyToDialog("Escape"); }, 0},
                      Ending{"FileThatCannotBeOpened",
                             [](testsupport::ViewerSession& v) {
                                 ASSERT_NE(v.OpenFileChooser(), 0u);
                                 v.ChooseFile("/nonexistent/quorvel-shutdown-order.yuv");
                             },
                             1},
                      Ending{"WindowKilled", KillWindow, 1},
                      Ending{"WindowKilledWhilePlaying",
                             [](testsupport::ViewerSession& v) {
                                 ASSERT_TRUE(v.Play(LongFile()));
                                 // The window is killed only once a frame is seen, or this case
                                 // could end the viewer before playback began and test the same as
                                 // WindowKilled.
                                 ASSERT_TRUE(testsupport::WaitUntil(
                                     [&] { return testclips::ShowsLeadingFrame(v); },
                                     std::chrono::seconds(5)));
                                 KillWindow(v);
                             },
                             1}),
    [](const ::testing::TestParamInfo<Ending>& param) { return param.param.name; });

} // namespace
