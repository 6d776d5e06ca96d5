// The Windows build's viewer end to end under Wine: the scenarios of the
// Linux viewer's tests that Wine can show.
#include "Clips.h"
#include "PrivateLocale.h"
#include "WineViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using namespace std::chrono_literals;
using testsupport::WineViewer;

using testclips::kPixelTolerance;

// The main dialog's Cancel button, in its template's dialog units.
constexpr int kCancelX = 285 + 50 / 2;
constexpr int kCancelY = 25 + 16 / 2;

class UnderWine : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        scratch_ = new testclips::ScratchFolder;
        ASSERT_TRUE(testclips::MakeClip(*scratch_ / "first.yuv", "testsrc", 50));
        ASSERT_TRUE(testclips::MakeClip(*scratch_ / "second.yuv", "smptebars", 50));
        first_ = new std::vector<testclips::Picture>(
            testclips::ReferenceFrames(*scratch_ / "first.yuv"));
        second_ = new std::vector<testclips::Picture>(
            testclips::ReferenceFrames(*scratch_ / "second.yuv"));
        ASSERT_EQ(first_->size(), 50u);
        ASSERT_EQ(second_->size(), 50u);
    }
    static void TearDownTestSuite() {
        delete first_;
        delete second_;
        delete scratch_;
    }

    // `env` on top of ours (Process's rules).
    std::unique_ptr<WineViewer> Start(const std::vector<std::string>& env = {}) {
        // In a fresh copy of the run's Wine prefix.
        auto viewer = std::make_unique<WineViewer>(
            std::vector<std::string>{QUORVEL_WINE_HARNESS, "run", QUORVEL_WINE_TEMPLATE, "wine",
                                     QUORVEL_WINDOWS_VIEWER},
            env);
        EXPECT_TRUE(viewer->WaitForDialog()) << viewer->Trace();
        return viewer;
    }

    static testclips::Match Showing(WineViewer& viewer,
                                    const std::vector<testclips::Picture>& frames) {
        const auto& host = viewer.Host();
        return testclips::BestMatch(viewer.HostPixels(), host.width, host.height, frames);
    }
    // The host's picture once a playback is over: its last frame.
    static testclips::Match Settled(WineViewer& viewer,
                                    const std::vector<testclips::Picture>& frames) {
        const auto& host = viewer.Host();
        const auto pixels =
            testsupport::SettledPixels(host.x, host.y, host.width, host.height, 500ms, 10s);
        return testclips::BestMatch(pixels, host.width, host.height, frames);
    }

    static testclips::ScratchFolder* scratch_;
    static std::vector<testclips::Picture>* first_;
    static std::vector<testclips::Picture>* second_;
};

testclips::ScratchFolder* UnderWine::scratch_ = nullptr;
std::vector<testclips::Picture>* UnderWine::first_ = nullptr;
std::vector<testclips::Picture>* UnderWine::second_ = nullptr;

TEST_F(UnderWine, StartsWithTheDialogAndThePitchesLine) {
    auto viewer = Start();
    EXPECT_TRUE(viewer->WaitForTrace("pitches:352, 176, 176\n", 10s)) << viewer->Trace();
    EXPECT_GT(viewer->Host().width, 0);
    EXPECT_FALSE(viewer->Wait(0ms)) << "the dialog stays open";
}

TEST_F(UnderWine, ShowsEveryFrameAsFfmpegDecodesItThenPlaysASecondFile) {
    auto viewer = Start();
    ASSERT_TRUE(viewer->Play(*scratch_ / "first.yuv"));
    testclips::Match during;
    EXPECT_TRUE(testsupport::WaitUntil(
        [&] {
            during = Showing(*viewer, *first_);
            return during.difference <= kPixelTolerance;
        },
        10s))
        << "closest frame " << during.frame << " at " << during.difference;
    EXPECT_LT(during.frame, 49) << "seen while it plays";
    const auto last = Settled(*viewer, *first_);
    EXPECT_EQ(last.frame, 49);
    EXPECT_LE(last.difference, kPixelTolerance);
    EXPECT_FALSE(viewer->Wait(0ms)) << "the dialog stays open";

    ASSERT_TRUE(viewer->Play(*scratch_ / "second.yuv"));
    const auto second = Settled(*viewer, *second_);
    EXPECT_EQ(second.frame, 49);
    EXPECT_LE(second.difference, kPixelTolerance);
    EXPECT_FALSE(viewer->Wait(0ms));
    EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
}

// Each way of ending the dialog ends the program with status 0.
struct Ending {
    const char* name;
    void (*end)(WineViewer& viewer);
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class EndingUnderWine : public UnderWine, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingUnderWine, EndsWithStatusZero) {
    auto viewer = Start();
    GetParam().end(*viewer);
    EXPECT_EQ(viewer->Wait(20s), 0) << viewer->Trace();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingUnderWine,
    ::testing::Values(Ending{"CancelButton",
                             [](WineViewer& viewer) {
                                 const auto [x, y] = viewer.DialogPoint(kCancelX, kCancelY);
                                 testsupport::ClickAt(x, y);
                             }},
                      Ending{"Escape", [](WineViewer& viewer) { viewer.KeyTo("Escape"); }},
                      // Wine draws the caption of an unmanaged window itself: its close
                      // box is the caption's last button.
                      Ending{"CloseBox",
                             [](WineViewer& viewer) {
                                 const auto& dialog = viewer.DialogGeometry();
                                 testsupport::ClickAt(dialog.x + dialog.width - 12, dialog.y + 12);
                             }},
                      Ending{"AltF4", [](WineViewer& viewer) { viewer.KeyTo("alt+F4"); }}),
    [](const ::testing::TestParamInfo<Ending>& way) { return std::string(way.param.name); });

TEST_F(UnderWine, AFileThatCannotBeOpenedEndsWithStatusOneAndItsLine) {
    auto viewer = Start();
    const std::string missing = testsupport::WinePath(*scratch_ / "missing.yuv");
    ASSERT_NE(viewer->OpenFileDialog(), 0u);
    ASSERT_TRUE(viewer->ChooseFile(missing));
    EXPECT_EQ(viewer->Wait(20s), 1);
    EXPECT_NE(viewer->Trace().find("open file error! - " + missing + "\n"), std::string::npos)
        << viewer->Trace();
}

TEST_F(UnderWine, TheSystemMenuOpensTheAboutBox) {
    auto viewer = Start();
    // Wine puts an item of its own before the program's: the About item is
    // the menu's last.
    viewer->KeyTo("alt+space");
    viewer->KeyTo("End");
    viewer->KeyTo("Return");
    const unsigned long about = WineViewer::WaitForWindow(testsupport::kAboutBoxTitle, 10s);
    ASSERT_NE(about, 0u);
    viewer->KeyTo("Return", about);
    EXPECT_TRUE(testsupport::WaitForNoWindowNamed(testsupport::kAboutBoxTitle, 10s));
    EXPECT_FALSE(viewer->Wait(0ms)) << "the main dialog stays open";
    viewer->KeyTo("Escape");
    EXPECT_EQ(viewer->Wait(20s), 0);
}

// Names reach the C run-time in the ANSI code page, which Wine takes from the
// locale: a Chinese name plays where the code page is Chinese (936), and is
// declined where it lacks the characters (1252), never opened by another
// name. It is chosen from the file dialog's list, as Chinese can't be typed.
TEST_F(UnderWine, AChineseNameInAChineseFolderPlaysWhereTheCodePageHoldsIt) {
    const std::string folder = *scratch_ / "chinese";
    std::filesystem::create_directories(folder + "/测试视频");
    const std::string path = folder + "/测试视频/前景运动.yuv";
    std::filesystem::copy_file(*scratch_ / "first.yuv", path,
                               std::filesystem::copy_options::overwrite_existing);
    struct Case {
        const char* name;
        std::vector<std::string> env;
        bool plays;
    } cases[] = {
        {"zh_CN.UTF-8", testsupport::PrivateLocaleEnv("zh_CN", *scratch_ / "locale"), true},
        {"C.UTF-8", {"LANG=C.UTF-8", "LC_ALL"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto viewer = Start(c.env);
        ASSERT_NE(viewer->OpenFileDialog(), 0u);
        ASSERT_TRUE(viewer->ChooseFirstEntries(testsupport::WinePath(folder + "/"), 2));
        if (c.plays) {
            const auto last = Settled(*viewer, *first_);
            EXPECT_EQ(last.frame, 49);
            EXPECT_LE(last.difference, kPixelTolerance);
            EXPECT_EQ(viewer->Trace().find("error"), std::string::npos) << viewer->Trace();
        } else {
            EXPECT_TRUE(viewer->WaitForTrace("path has characters the narrow encoding lacks - " +
                                                 testsupport::WinePath(path) + "\n",
                                             10s))
                << viewer->Trace();
        }
        EXPECT_FALSE(viewer->Wait(0ms)) << "the dialog stays open";
    }
}

// A copy of the first clip whose path under Wine is `bytes` long.
std::string ClipWithWinePathOf(const testclips::ScratchFolder& scratch, std::size_t bytes) {
    const std::string folder = scratch.path() + "/";
    const std::size_t used = testsupport::WinePath(folder).size() + 4;
    std::string path = folder + std::string(bytes - used, 'p') + ".yuv";
    std::filesystem::copy_file(scratch / "first.yuv", path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

TEST_F(UnderWine, APathOf259BytesPlaysALongerOneIsDeclined) {
    auto viewer = Start();
    const std::string fits = ClipWithWinePathOf(*scratch_, 259);
    ASSERT_EQ(testsupport::WinePath(fits).size(), 259u);
    ASSERT_TRUE(viewer->Play(fits));
    const auto last = Settled(*viewer, *first_);
    EXPECT_EQ(last.frame, 49);
    EXPECT_LE(last.difference, kPixelTolerance);

    const std::string longer = ClipWithWinePathOf(*scratch_, 260);
    ASSERT_TRUE(viewer->Play(longer));
    EXPECT_TRUE(
        viewer->WaitForTrace("path too long to open - " + testsupport::WinePath(longer), 10s))
        << viewer->Trace();
    EXPECT_FALSE(viewer->Wait(0ms)) << "the dialog stays open";
}

} // namespace
