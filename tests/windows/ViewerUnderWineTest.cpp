// The Windows build's viewer end to end under Wine: the scenarios of the
// Linux viewer's tests that Wine can show.
#include "Clips.h"
#include "PrivateLocale.h"
#include "WineViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <tuple>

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

    // `env` on top of ours (Process's rules), on a desktop of `dpi` dots
    // per inch.
    std::unique_ptr<WineViewer> Start(const std::vector<std::string>& env = {}, int dpi = 96) {
        // In a fresh copy of the run's Wine prefix.
        auto viewer = std::make_unique<WineViewer>(
            std::vector<std::string>{QUORVEL_WINE_HARNESS, "run", QUORVEL_WINE_TEMPLATE, "--dpi",
                                     std::to_string(dpi), "wine", QUORVEL_WINDOWS_VIEWER},
            env);
        EXPECT_TRUE(viewer->WaitForDialog()) << viewer->Trace();
        return viewer;
    }

    static testclips::Match Showing(WineViewer& viewer,
                                    const std::vector<testclips::Picture>& frames) {
        // What the host shows of a frame: all of it once the host is larger,
        // as at a higher dpi.
        const auto& host = viewer.Host();
        const int width = std::min(host.width, testclips::kWidth);
        const int height = std::min(host.height, testclips::kHeight);
        return testclips::BestMatch(testsupport::PixelsOf(host.x, host.y, width, height), width,
                                    height, frames);
    }
    // The host's picture once a playback of `frames` is over: its last
    // frame. A frame of them that shows says the playback has begun, so
    // none may show before it.
    static testclips::Match Settled(WineViewer& viewer,
                                    const std::vector<testclips::Picture>& frames) {
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] { return Showing(viewer, frames).difference <= kPixelTolerance; },
            testsupport::kStepBound))
            << "the file does not play";
        EXPECT_TRUE(viewer.Answers()) << "the playback did not end";
        return Showing(viewer, frames);
    }

    static testclips::ScratchFolder* scratch_;
    static std::vector<testclips::Picture>* first_;
    static std::vector<testclips::Picture>* second_;
};

testclips::ScratchFolder* UnderWine::scratch_ = nullptr;
std::vector<testclips::Picture>* UnderWine::first_ = nullptr;
std::vector<testclips::Picture>* UnderWine::second_ = nullptr;

// A rectangle of the screen, its right and bottom edges excluded.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Box Inset(int by) const { return {left + by, top + by, right - by, bottom - by}; }
};

// A window's pixels once a round trip to the viewer leaves them as they
// were, looked up by screen point.
class Shot {
  public:
    Shot(const testsupport::WindowGeometry& window, WineViewer& viewer)
        : area_{window.x, window.y, window.x + window.width, window.y + window.height},
          pixels_(testsupport::SettledPixels(window.x, window.y, window.width, window.height,
                                             [&] { return viewer.Answers(); })) {}
    bool Holds(int x, int y) const {
        return x >= area_.left && x < area_.right && y >= area_.top && y < area_.bottom &&
               pixels_.size() == static_cast<std::size_t>(area_.Width() * area_.Height());
    }
    std::uint32_t At(int x, int y) const {
        return pixels_[static_cast<std::size_t>((y - area_.top) * area_.Width() + x - area_.left)];
    }

  private:
    Box area_;
    std::vector<std::uint32_t> pixels_;
};

// The box of the pixels of (x, y)'s colour that reach it: the face of the
// button there.
Box FaceAt(const Shot& shot, int x, int y) {
    Box face{x, y, x + 1, y + 1};
    if (!shot.Holds(x, y))
        return face;
    const std::uint32_t colour = shot.At(x, y);
    std::set<std::pair<int, int>> seen{{x, y}};
    std::vector<std::pair<int, int>> todo{{x, y}};
    while (!todo.empty()) {
        const auto [px, py] = todo.back();
        todo.pop_back();
        face = {std::min(face.left, px), std::min(face.top, py), std::max(face.right, px + 1),
                std::max(face.bottom, py + 1)};
        for (const auto& [nx, ny] :
             {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}})
            if (shot.Holds(nx, ny) && shot.At(nx, ny) == colour && seen.insert({nx, ny}).second)
                todo.emplace_back(nx, ny);
    }
    return face;
}

std::uint32_t Brightness(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF);
}

// The box of the pixels of `area` well darker than its background: the ink
// of the text drawn there, without the lightest of its smoothed edges.
std::optional<Box> InkIn(const Shot& shot, const Box& area) {
    std::vector<std::uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shot.Holds(x, y))
                pixels.push_back(shot.At(x, y));
    const std::uint32_t background = Brightness(testsupport::MostCommonColour(pixels));
    std::optional<Box> ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (!shot.Holds(x, y) || Brightness(shot.At(x, y)) + 3 * 0x30 > background)
                continue;
            if (!ink)
                ink = Box{x, y, x + 1, y + 1};
            ink = Box{std::min(ink->left, x), std::min(ink->top, y), std::max(ink->right, x + 1),
                      std::max(ink->bottom, y + 1)};
        }
    return ink;
}

// A text of the dialogs as the screen shows it.
struct Text {
    std::string name;
    // Its ink in dialog units.
    double width = 0;
    double height = 0;
    // Whether its ink stays clear of the edges of the area it was looked
    // for in: a text cut off by its control runs into them.
    bool clear = false;
};

// The dialogs on one desktop: how many pixels a dialog unit takes there and
// each text.
struct Layout {
    double pixelsPerX = 0;
    double pixelsPerY = 0;
    std::vector<Text> texts;
};

// Looks for a text in `area` of `shot`.
Text TextIn(const std::string& name, const Shot& shot, const Box& area, const Layout& layout) {
    Text text{name};
    const auto ink = InkIn(shot, area);
    if (!ink)
        return text;
    text.width = ink->Width() / layout.pixelsPerX;
    text.height = ink->Height() / layout.pixelsPerY;
    text.clear = ink->left > area.left && ink->top > area.top && ink->right < area.right &&
                 ink->bottom < area.bottom;
    return text;
}

// A push button of a template at (x, y): its label inside its face, clear of
// the face's edge and of the focus rectangle drawn just inside it.
Text ButtonLabel(const std::string& name, const Shot& shot, std::pair<int, int> topLeft,
                 const Layout& layout) {
    // Left of the label, where the face shows.
    const Box face = FaceAt(shot, topLeft.first + static_cast<int>(6 * layout.pixelsPerX),
                            topLeft.second + static_cast<int>(8 * layout.pixelsPerY));
    return TextIn(name, shot, face.Inset(3), layout);
}

TEST_F(UnderWine, StartsWithTheDialogAndThePitchesLine) {
    auto viewer = Start();
    EXPECT_TRUE(viewer->WaitForTrace("pitches:352, 176, 176\n", testsupport::kStepBound))
        << viewer->Trace();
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
    const unsigned long about =
        WineViewer::WaitForWindow(testsupport::kAboutBoxTitle, testsupport::kStepBound);
    ASSERT_NE(about, 0u);
    viewer->KeyTo("Return", about);
    EXPECT_TRUE(
        testsupport::WaitForNoWindowNamed(testsupport::kAboutBoxTitle, testsupport::kStepBound));
    EXPECT_FALSE(viewer->Wait(0ms)) << "the main dialog stays open";
    viewer->KeyTo("Escape");
    EXPECT_EQ(viewer->Wait(20s), 0);
}

// On a desktop of more dots per inch the dialog manager lays both dialogs out
// larger, from their font; nothing is stretched on top of that. Each text is
// then as large in dialog units as at 96, each button's label clear of the
// button's edges, and the video is drawn pixel for pixel into the larger
// host.
class AtDpi : public UnderWine, public ::testing::WithParamInterface<int> {
  protected:
    static Layout Measure(WineViewer& viewer) {
        Layout layout;
        std::tie(layout.pixelsPerX, layout.pixelsPerY) = viewer.PixelsPerDialogUnit();
        const Shot main(viewer.DialogGeometry(), viewer);
        layout.texts.push_back(ButtonLabel("OK", main, viewer.DialogPoint(285, 7), layout));
        layout.texts.push_back(ButtonLabel("Cancel", main, viewer.DialogPoint(285, 25), layout));

        viewer.KeyTo("alt+space");
        viewer.KeyTo("End");
        viewer.KeyTo("Return");
        const unsigned long about =
            WineViewer::WaitForWindow(testsupport::kAboutBoxTitle, testsupport::kStepBound);
        const auto window = testsupport::GeometryOf(about);
        EXPECT_TRUE(window) << "no About box";
        if (!window)
            return layout;
        // Both dialogs have the same frame: the About box's client area is
        // where the main dialog's is in its window.
        const auto [mainLeft, mainTop] = viewer.DialogPoint(0, 0);
        const int left = window->x + mainLeft - viewer.DialogGeometry().x;
        const int top = window->y + mainTop - viewer.DialogGeometry().y;
        const auto at = [&](double dluX, double dluY) {
            return std::pair{left + static_cast<int>(dluX * layout.pixelsPerX),
                             top + static_cast<int>(dluY * layout.pixelsPerY)};
        };
        const Shot box(*window, viewer);
        // Each line of text is looked for between the icon and the button,
        // from a little above its control to a little below.
        for (const auto& [name, y] : {std::pair{"version", 10}, {"notice", 25}}) {
            const auto [areaLeft, areaTop] = at(36, y - 2);
            const auto [areaRight, areaBottom] = at(172, y + 8 + 2);
            layout.texts.push_back(
                TextIn(name, box, Box{areaLeft, areaTop, areaRight, areaBottom}, layout));
        }
        layout.texts.push_back(ButtonLabel("About OK", box, at(178, 7), layout));
        viewer.KeyTo("Return", about);
        EXPECT_TRUE(testsupport::WaitForNoWindowNamed(testsupport::kAboutBoxTitle,
                                                      testsupport::kStepBound));
        return layout;
    }
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.pixelsPerX << "x" << layout.pixelsPerY << " pixels per unit";
    for (const Text& text : layout.texts)
        *out << ", " << text.name << " " << text.width << "x" << text.height
             << (text.clear ? "" : " (cut)");
}

// The About box's notice as the template has it, and the cells it takes in
// the dialogs' face: one for each Latin letter, two for a Chinese one, each
// cell four dialog units wide.
constexpr std::string_view kAboutNotice = "©1997-2012 Lantinga 见NOTICES";
int CellsOf(std::string_view utf8) {
    int cells = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Three bytes or more: CJK, in this text.
        cells += length >= 3 ? 2 : 1;
        i += length;
    }
    return cells;
}

TEST_P(AtDpi, TheDialogsGrowTheirTextsStayWholeAndTheVideoIsPixelForPixel) {
    const Layout base = Measure(*Start());
    auto viewer = Start({}, GetParam());
    const Layout layout = Measure(*viewer);
    SCOPED_TRACE(::testing::PrintToString(base) + "\nat " + std::to_string(GetParam()) +
                 " dpi: " + ::testing::PrintToString(layout));
    const double scale = GetParam() / 96.0;
    // From the font's size in whole pixels: near the DPI's ratio.
    EXPECT_NEAR(layout.pixelsPerX, base.pixelsPerX * scale, base.pixelsPerX * scale * 0.1);
    EXPECT_NEAR(layout.pixelsPerY, base.pixelsPerY * scale, base.pixelsPerY * scale * 0.1);
    ASSERT_EQ(layout.texts.size(), base.texts.size());
    for (std::size_t i = 0; i < base.texts.size(); ++i) {
        SCOPED_TRACE(base.texts[i].name);
        EXPECT_TRUE(base.texts[i].clear) << "at 96 dpi";
        EXPECT_TRUE(layout.texts[i].clear);
        // Glyphs are hinted to whole pixels at each size: a little either
        // way, where a cut-off word or line is many units.
        EXPECT_NEAR(layout.texts[i].width, base.texts[i].width, 0.1 * base.texts[i].width + 1);
        EXPECT_NEAR(layout.texts[i].height, base.texts[i].height, 0.1 * base.texts[i].height + 1);
    }
    // The notice, whole on its one line: as wide as all its cells but the
    // last one's margins, and no wider than its control. A text too long
    // for the line would wrap, its second line hidden below the control.
    for (const Layout* measured : {&base, &layout}) {
        const auto notice = std::find_if(measured->texts.begin(), measured->texts.end(),
                                         [](const Text& t) { return t.name == "notice"; });
        ASSERT_NE(notice, measured->texts.end());
        EXPECT_GE(notice->width, (CellsOf(kAboutNotice) - 1) * 4);
        EXPECT_LE(notice->width, 119);
    }

    // A checkerboard of brightness, its colours changing from column to
    // column and from row to row: any stretching, shift or blur shows.
    const std::string clip = *scratch_ / "pattern.yuv";
    ASSERT_TRUE(
        testclips::MakeClipOf(clip,
                              "nullsrc=size=352x288:rate=25,"
                              "geq=lum='255*mod(X+Y,2)':cb='80+mod(X*37,97)':cr='80+mod(Y*53,97)'",
                              2));
    const auto frames = testclips::ReferenceFrames(clip);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_TRUE(viewer->Play(clip));
    EXPECT_LE(Settled(*viewer, frames).difference, kPixelTolerance);
    EXPECT_FALSE(viewer->Wait(0ms)) << "the dialog stays open";
}

INSTANTIATE_TEST_SUITE_P(Desktops, AtDpi, ::testing::Values(144, 192),
                         [](const ::testing::TestParamInfo<int>& dpi) {
                             return "Dpi" + std::to_string(dpi.param);
                         });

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
    EXPECT_TRUE(viewer->WaitForTrace("path too long to open - " + testsupport::WinePath(longer),
                                     testsupport::kStepBound))
        << viewer->Trace();
    EXPECT_FALSE(viewer->Wait(0ms)) << "the dialog stays open";
}

} // namespace
