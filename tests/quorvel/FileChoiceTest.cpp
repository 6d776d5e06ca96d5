// What the viewer does with the file the user picks in the file chooser.
#include "ViewerFixture.h"

namespace {

using namespace std::chrono_literals;
using testsupport::WaitUntil;

const std::string kStartTrace = "pitches:352, 176, 176\n";

using FileChoice = ViewerTest;

TEST_F(FileChoice, CancelPlaysNothingTracesNothingAndLeavesTheDialogAsItWas) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    // The chooser covers the whole dialog; what it uncovers of the host
    // must be what SDL drew there, not the chooser's remains. (The OK
    // button may now show its keyboard focus.)
    const auto before = viewer->HostPixels();
    ASSERT_NE(viewer->OpenFileChooser(), 0u);
    ASSERT_TRUE(viewer->CancelFileChooser());
    EXPECT_TRUE(WaitUntil([&] { return viewer->HostPixels() == before; }, 3s));
    EXPECT_EQ(viewer->Trace(), kStartTrace);
    EXPECT_FALSE(viewer->Wait(0ms));
}

} // namespace
