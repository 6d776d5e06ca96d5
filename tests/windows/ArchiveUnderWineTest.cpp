// The Windows archive as its user gets it: unpacked into a folder whose path
// has spaces and Chinese characters, the viewer in it starts under Wine and
// plays a file, whether or not the ANSI code page holds the folder's name.
#include "Clips.h"
#include "PrivateLocale.h"
#include "WinePlayback.h"
#include "WineViewer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;

TEST(WindowsArchive, UnpackedIntoAFolderWithSpacesAndChineseItsViewerPlaysAFile) {
    testclips::ScratchFolder scratch;
    ASSERT_TRUE(testclips::MakeClip(scratch / "clip.yuv", "testsrc", 25));
    const auto frames = testclips::ReferenceFrames(scratch / "clip.yuv");
    ASSERT_EQ(frames.size(), 25u);

    testsupport::Process pack({QUORVEL_ARCHIVE_SCRIPT, QUORVEL_SOURCE_DIR, QUORVEL_WINDOWS_BUILD,
                               scratch / "out", QUORVEL_WINDOWS_NAME});
    ASSERT_EQ(pack.Wait(60s), 0) << "the archive was not made";
    const std::string folder = scratch / "下载 的 程序";
    std::filesystem::create_directories(folder);
    testsupport::Process unzip(
        {"unzip", "-q", scratch / "out/" QUORVEL_ARCHIVE_NAME ".zip", "-d", folder});
    ASSERT_EQ(unzip.Wait(testsupport::kStepBound), 0);
    const std::string viewerPath = folder + "/" QUORVEL_ARCHIVE_NAME "/quorvel.exe";
    ASSERT_TRUE(std::filesystem::exists(viewerPath)) << viewerPath;

    struct Case {
        const char* name;
        std::vector<std::string> env;
    } cases[] = {
        {"zh_CN.UTF-8", testsupport::PrivateLocaleEnv("zh_CN", scratch / "locale")},
        {"C.UTF-8", {"LANG=C.UTF-8", "LC_ALL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In a fresh copy of the run's Wine prefix.
        testsupport::WineViewer viewer(
            {QUORVEL_WINE_HARNESS, "run", QUORVEL_WINE_TEMPLATE, "wine", viewerPath}, c.env);
        ASSERT_TRUE(viewer.WaitForDialog()) << viewer.Trace();
        const auto playback = winetests::PlayToTheEnd(viewer, scratch / "clip.yuv", frames);
        EXPECT_TRUE(playback.seen) << "the clip did not play";
        EXPECT_TRUE(playback.ended) << "the playback did not end";
        EXPECT_EQ(playback.last.frame, 24);
        EXPECT_LE(playback.last.difference, testclips::kPixelTolerance);
        EXPECT_EQ(viewer.Trace().find("error"), std::string::npos) << viewer.Trace();
        viewer.KeyTo("Escape");
        EXPECT_EQ(viewer.Wait(20s), 0) << viewer.Trace();
    }
}

} // namespace
