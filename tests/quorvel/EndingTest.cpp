// Every way the user ends the viewer, the signals that end any desktop
// program, and a whole run checked by the sanitizers when the viewer is
// built with them.
#include "EndMarkedFile.h"
#include "ViewerFixture.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using namespace std::chrono_literals;
using testsupport::WaitUntil;

using Ending = ViewerTest;

constexpr const char* kDrainLine = "========SDL VIDEORESIZE EVENT START";

TEST_F(Ending, EscapeCancelCloseBoxAltF4AndEnterOnCancelEndItAlike) {
    using Act = std::function<void(testsupport::ViewerSession&)>;
    const auto dialogGeometry = [](testsupport::ViewerSession& v) {
        return *testsupport::GeometryOf(v.Dialog());
    };
    struct Case {
        const char* name;
        Act act;
    } cases[] = {
        {"Escape", [](testsupport::ViewerSession& v) { v.KeyToDialog("Escape"); }},
        {"Cancel button",
         [&](testsupport::ViewerSession& v) {
             // The lower of the two buttons.
             testsupport::WindowGeometry lowest;
             for (unsigned long child : testsupport::ChildrenOf(v.Dialog()))
                 if (auto g = testsupport::GeometryOf(child);
                     g && g->viewable && g->x > v.Host().x + v.Host().width && g->y > lowest.y)
                     lowest = *g;
             testsupport::ClickAt(lowest.x + lowest.width / 2, lowest.y + lowest.height / 2);
         }},
        {"close box",
         [&](testsupport::ViewerSession& v) {
             const auto d = dialogGeometry(v);
             testsupport::ClickAt(d.x + d.width - 14, d.y + 8);
         }},
        {"Alt+F4", [](testsupport::ViewerSession& v) { v.KeyToDialog("alt+F4"); }},
        {"Enter on Cancel",
         [](testsupport::ViewerSession& v) {
             v.KeyToDialog("Tab");
             testsupport::Key("Return");
         }},
    };
    std::optional<int> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewer = StartViewer();
        ASSERT_TRUE(viewer->WaitForDialog());
        c.act(*viewer);
        const auto status = viewer->Wait(testsupport::kStepBound);
        ASSERT_TRUE(status);
        if (!first)
            first = status;
        EXPECT_EQ(status, first);
        EXPECT_EQ(viewer->Trace(), "pitches:352, 176, 176\n");
        EXPECT_FALSE(testsupport::WindowShown(testsupport::kFileChooserTitle));
    }
    EXPECT_EQ(first, 0);
}

TEST_F(Ending, SigtermAndSigintEndItPromptlyIdleAndWhilePlaying) {
    struct Case {
        int signal;
        bool playing;
    } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}, {SIGINT, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.playing ? ", playing" : ", idle"));
        auto viewer = StartViewer();
        ASSERT_TRUE(viewer->WaitForDialog());
        if (c.playing) {
            ASSERT_TRUE(viewer->Play(EndlessClip()));
            ASSERT_TRUE(WaitUntil([&] { return testclips::ShowsLeadingFrame(*viewer); },
                                  testsupport::kStepBound));
        }
        viewer->process().Signal(c.signal);
        // Promptly: the file would play for minutes more. A loaded machine
        // takes a while to end a process of many threads (SDL 2's).
        EXPECT_EQ(viewer->Wait(testsupport::kStepBound), -c.signal);
        EXPECT_TRUE(WaitUntil([] { return !testsupport::WindowShown("Quorvel"); },
                              testsupport::kStepBound));
    }
}

// The window killed from outside (xkill) takes the viewer's X connection
// with it: the viewer ends at once, also in the middle of a file, with
// status 1 and a line saying why; the trace before it is whole.
TEST_F(Ending, AKilledWindowEndsItPromptlyIdleAndWhilePlaying) {
    const std::string lost =
        std::string("quorvel: lost the connection to the X display ") + std::getenv("DISPLAY");
    for (bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "idle");
        auto viewer = StartViewer();
        ASSERT_TRUE(viewer->WaitForDialog());
        if (playing) {
            ASSERT_TRUE(viewer->Play(EndlessClip()));
            ASSERT_TRUE(WaitUntil([&] { return testclips::ShowsLeadingFrame(*viewer); },
                                  testsupport::kStepBound));
        }
        ASSERT_EQ(testsupport::KillClientOf(viewer->Dialog()), 0);
        EXPECT_EQ(viewer->Wait(testsupport::kStepBound), 1);
        // The drain before the first frame traces one line per pending SDL
        // event, however many there were.
        std::string trace = viewer->Trace();
        for (std::size_t at; (at = trace.find(kDrainLine)) != std::string::npos;)
            trace.erase(at, std::strlen(kDrainLine));
        EXPECT_EQ(trace, "pitches:352, 176, 176\n" + lost + "\n") << viewer->Trace();
    }
}

// Under the sanitizers a report changes the exit status to one of these,
// so a run that ends with 0 had none.
TEST_F(Ending, AWholeRunEndsCleanly) {
    const std::string exitCodes = ":exitcode=86";
    auto viewer = StartViewer({"ASAN_OPTIONS=detect_leaks=1:halt_on_error=1" + exitCodes,
                               "LSAN_OPTIONS=suppressions=" QUORVEL_LSAN_SUPPRESSIONS
                               ":print_suppressions=0:exitcode=87",
                               "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=88"});
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_TRUE(viewer->Play(ShortClip()));
    ASSERT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
    PictureAfterPlayback(*viewer);
    viewer->KeyToDialog("Escape");
    EXPECT_EQ(viewer->Wait(testsupport::kStepBound), 0) << viewer->Trace();
    const std::string trace = viewer->Trace();
    EXPECT_EQ(trace.find("Sanitizer"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("runtime error"), std::string::npos) << trace;
}

} // namespace
