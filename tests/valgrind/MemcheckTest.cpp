// The whole viewer under valgrind's memcheck: start, play 25 frames, close.
// Every error memcheck finds fails the test; of the definite leaks, only
// those that tests/valgrind/quorvel.supp gives to the libraries are let go.
#include "Clips.h"
#include "EndMarkedFile.h"
#include "ViewerSession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(Memcheck, WholeRunHasNoErrorsAndNoLeaksOfOurs) {
#ifdef QUORVEL_SANITIZED
    GTEST_SKIP() << "valgrind cannot run a sanitizer build";
#endif
    testclips::ScratchFolder scratch;
    const std::string clip = scratch / "clip.yuv";
    const std::string log = scratch / "memcheck.log";
    ASSERT_TRUE(testclips::WriteEndMarkedFile(clip, 25));

    testsupport::ViewerSession viewer(
        QUORVEL_MEMCHECK_SCRIPT, {"QUORVEL_MEMCHECK_VIEWER=" QUORVEL_VIEWER,
                                  "QUORVEL_MEMCHECK_SUPPRESSIONS=" QUORVEL_MEMCHECK_SUPPRESSIONS,
                                  "QUORVEL_MEMCHECK_LOG=" + log});
    ASSERT_TRUE(viewer.WaitForDialog(120s)) << ReadFile(log);
    // The chooser's steps wait for the viewer's answers, at memcheck's pace.
    ASSERT_NE(viewer.OpenFileChooser(60s), 0u);
    ASSERT_TRUE(viewer.ChooseFile(clip, 60s));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return testclips::ShowsLastFrame(viewer); }, 120s))
        << "the 25th frame did not come up";

    viewer.KeyToDialog("Escape");
    EXPECT_EQ(viewer.Wait(120s), 0) << ReadFile(log);
}

} // namespace
