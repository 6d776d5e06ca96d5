// The viewer on the desktops people run (bare X, openbox, mutter): what its
// empty video area shows, how the dialog looks while a file plays, the
// window menu's Move, what the window manager is told about its windows,
// when it first shows, its title-bar icon at twice the scale, where the file
// chooser opens, and what its standard error carries.
#include "EndMarkedFile.h"
#include "PngFile.h"
#include "SystemMenuProbe.h"
#include "ViewerFixture.h"

#include <algorithm>
#include <map>

namespace {

using namespace std::chrono_literals;
using testsupport::GeometryOf;
using testsupport::WaitUntil;
using testsupport::WindowGeometry;

bool AllBlack(const std::vector<std::uint32_t>& pixels) {
    return !pixels.empty() &&
           std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == 0; });
}

std::string NotBlack(const std::vector<std::uint32_t>& pixels) {
    std::map<std::uint32_t, int> colours;
    for (std::uint32_t p : pixels)
        if (p != 0)
            ++colours[p];
    const auto most = std::max_element(colours.begin(), colours.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    if (most == colours.end())
        return "all black";
    char text[96];
    std::snprintf(text, sizeof text, "%zu of %zu pixels not black, most of them #%06x",
                  pixels.size() - std::count(pixels.begin(), pixels.end(), 0u), pixels.size(),
                  most->first);
    return text;
}

// A yellow window where the dialog will come up, from a program of its own.
class YellowWindow {
  public:
    YellowWindow()
        : xmessage_(
              {"xmessage", "-geometry", "900x700+100+100", "-bg", "yellow", "-fg", "yellow", " "},
              Quiet()) {
        window_ = watch_.WaitForMap("xmessage", testsupport::kStepBound).window;
        if (window_ == 0)
            testsupport::GaveUp("the yellow window mapping", testsupport::kStepBound);
    }
    // Up and drawn.
    bool Shown() const {
        return window_ != 0 &&
               (WaitUntil(
                    [&] {
                        const auto p = testsupport::PixelsOf(500, 500, 10, 10);
                        return !p.empty() && p[0] == 0xFFFF00;
                    },
                    testsupport::kStepBound) ||
                testsupport::GaveUp("the yellow window on the screen", testsupport::kStepBound));
    }
    // Raised over the dialog and drawn: a window manager may stack a window
    // that maps while another has the focus below that one. Activating it
    // raises it; the focus it may already have had tells nothing, so what
    // counts is its colour over the dialog.
    bool ShownOver() {
        if (window_ == 0)
            return false;
        testsupport::Raise(window_);
        return Shown();
    }
    bool Close() {
        xmessage_.Kill();
        return watch_.WaitForUnmap(window_, testsupport::kStepBound);
    }

  private:
    static testsupport::Process::Options Quiet() {
        testsupport::Process::Options options;
        options.quiet = true;
        return options;
    }
    testsupport::WindowWatch watch_;
    testsupport::Process xmessage_;
    unsigned long window_ = 0;
};

Point PointerPosition() {
    // "x:12 y:34 screen:0 window:…"
    testsupport::Process::Options options;
    options.captureOutput = true;
    testsupport::Process where({"xdotool", "getmouselocation"}, options);
    where.Wait(testsupport::kStepBound);
    Point p;
    std::sscanf(where.Output().c_str(), "x:%d y:%d", &p.x, &p.y);
    return p;
}

Point PositionOf(unsigned long window) {
    const auto g = GeometryOf(window);
    return g ? Point{g->x, g->y} : Point{};
}

// The dialog's picture with the video area left out (black): as the screen
// shows it, or (`held`) as the dialog holds it, whether or not the screen
// shows that yet.
std::vector<std::uint32_t> DialogAroundTheVideo(testsupport::ViewerSession& viewer,
                                                bool held = false) {
    const auto d = GeometryOf(viewer.Dialog());
    if (!d)
        return {};
    auto pixels = held ? testsupport::PixelsOfWindow(viewer.Dialog())
                       : testsupport::PixelsOf(d->x, d->y, d->width, d->height);
    if (pixels.size() != static_cast<std::size_t>(d->width) * d->height)
        return {};
    const auto& host = viewer.Host();
    for (int y = host.y - d->y; y < host.y - d->y + host.height; ++y)
        for (int x = host.x - d->x; x < host.x - d->x + host.width; ++x)
            pixels[static_cast<std::size_t>(y * d->width + x)] = 0;
    return pixels;
}

// The dialog around the video once the screen shows what the dialog holds
// there; empty, and said, when it does not within the step bound.
std::vector<std::uint32_t> ShownAroundTheVideo(testsupport::ViewerSession& viewer) {
    std::vector<std::uint32_t> shown;
    std::vector<std::uint32_t> held;
    if (WaitUntil(
            [&] {
                held = DialogAroundTheVideo(viewer, true);
                shown = DialogAroundTheVideo(viewer);
                return !held.empty() && shown == held;
            },
            testsupport::kStepBound))
        return shown;
    const std::string step = "the screen showing what the dialog holds around the video";
    if (!held.empty() && DialogAroundTheVideo(viewer, true) == held &&
        testsupport::MutterComposites())
        testsupport::HeldBack(step, testsupport::kStepBound);
    else
        testsupport::GaveUp(step, testsupport::kStepBound);
    return {};
}

// The dialog around the video, idle after a choice was cancelled, so that
// the OK button shows the keyboard focus as it does after Enter; empty when
// it could not be had.
std::vector<std::uint32_t> IdleFocusedPicture(testsupport::ViewerSession& viewer) {
    if (viewer.OpenFileChooser() == 0 || !viewer.CancelFileChooser() ||
        !testsupport::Focus(viewer.Dialog()))
        return {};
    const auto d = GeometryOf(viewer.Dialog());
    if (!d)
        return {};
    // The theme's change to the focused look is timed and paints in the
    // viewer's frames: the picture is whole once round trips that let it
    // paint leave it as it was.
    const auto roundTrips = [&] { return viewer.Answers() && viewer.Answers(); };
    if (testsupport::SettledPixels(d->x, d->y, d->width, d->height, roundTrips).empty())
        return {};
    return DialogAroundTheVideo(viewer);
}

int PixelsApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size())
        return -1;
    int apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        apart += a[i] != b[i];
    return apart;
}

using Desktop = ViewerTest;

// 1. Black from the first show, and again after what was behind it or over
// it has gone: the window behind, the file chooser, the system menu.
TEST_F(Desktop, TheEmptyVideoAreaIsBlackFromTheFirstShowAndAfterWhatCoveredIt) {
    YellowWindow behind;
    ASSERT_TRUE(behind.Shown());
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    EXPECT_TRUE(AllBlack(viewer->HostPixels())) << "first show: " << NotBlack(viewer->HostPixels());

    ASSERT_TRUE(behind.Close());
    EXPECT_TRUE(WaitUntil([&] { return AllBlack(viewer->HostPixels()); }, testsupport::kStepBound))
        << "after the window behind went: " << NotBlack(viewer->HostPixels());

    ASSERT_NE(viewer->OpenFileChooser(), 0u);
    ASSERT_TRUE(viewer->CancelFileChooser());
    EXPECT_TRUE(WaitUntil([&] { return AllBlack(viewer->HostPixels()); }, testsupport::kStepBound))
        << "after the file chooser: " << NotBlack(viewer->HostPixels());
}

// 2. The menu drops down over the video area; once it has closed, nothing
// of it is left there: the empty area is black, a played file's last frame
// is there whole.
TEST_F(Desktop, TheSystemMenuLeavesNoPictureOfItselfInTheVideoArea) {
    for (const bool played : {false, true}) {
        SCOPED_TRACE(played ? "after a playback" : "empty");
        auto viewer = StartViewer();
        ASSERT_TRUE(viewer->WaitForDialog());
        std::vector<std::uint32_t> before;
        if (played) {
            ASSERT_TRUE(viewer->Play(ShortClip()));
            ASSERT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
            before = PictureAfterPlayback(*viewer);
        }
        SystemMenu menu(*viewer);
        ASSERT_TRUE(menu.Open());
        const auto& host = viewer->Host();
        ASSERT_LT(menu.Shown().y, host.y + host.height);
        ASSERT_GT(menu.Shown().y + menu.Shown().height, host.y)
            << "it covers part of the video area";
        testsupport::Key("Escape");
        ASSERT_TRUE(menu.WaitUntilClosed());
        if (played)
            EXPECT_TRUE(
                WaitUntil([&] { return viewer->HostPixels() == before; }, testsupport::kStepBound))
                << PixelsApart(viewer->HostPixels(), before)
                << " pixels differ from the last frame";
        else
            EXPECT_TRUE(
                WaitUntil([&] { return AllBlack(viewer->HostPixels()); }, testsupport::kStepBound))
                << NotBlack(viewer->HostPixels());
    }
}

// 3. Before the first frame the dialog is drawn whole and as focused: while
// the file plays (and the dialog draws nothing), its title bar, caption and
// buttons look as they do idle with the focus. It went wrong in about one
// playback in five, so it plays several.
TEST_F(Desktop, WhileAFilePlaysTheDialogLooksAsItDoesIdleAndFocused) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    auto idle = IdleFocusedPicture(*viewer);
    ASSERT_FALSE(idle.empty());
    for (int playback = 1; playback <= 5; ++playback) {
        SCOPED_TRACE("playback " + std::to_string(playback));
        // Under a compositing manager the host keeps the last playback's
        // last frame when the chooser over it goes (nothing is exposed), and
        // it shows until this playback's first frame.
        const auto before = viewer->HostPixels();
        ASSERT_TRUE(viewer->Play(FirstClip()));
        ASSERT_TRUE(ShowsAnotherOneOf(*viewer, FirstClipFrames(), before));
        // The dialog draws nothing now, but a busy compositing manager may
        // put its last paint before the playback on the screen late: what
        // counts is the picture it keeps while the file still plays, read
        // once the screen shows what the dialog holds.
        const auto playing = ShownAroundTheVideo(*viewer);
        const auto shown = viewer->HostPixels();
        EXPECT_TRUE(
            WaitUntil([&] { return viewer->HostPixels() != shown; }, testsupport::kStepBound))
            << "the playback had ended before the dialog was read";
        PictureAfterPlayback(*viewer);
        if (PixelsApart(playing, idle) != 0) {
            // A starved viewer can pause the theme's timed change to the
            // focused look between two round trips, just before its last
            // step: the look after this playback, settled, is the same
            // focused look.
            const auto roundTrips = [&] { return viewer->Answers() && viewer->Answers(); };
            if (const auto d = GeometryOf(viewer->Dialog()))
                testsupport::SettledPixels(d->x, d->y, d->width, d->height, roundTrips);
            idle = DialogAroundTheVideo(*viewer);
        }
        EXPECT_EQ(PixelsApart(playing, idle), 0)
            << "pixels of the dialog that differ from its idle, focused picture";
    }
}

// 3b. A window moved over the dialog and away leaves nothing of itself,
// on desktops that don't composite too: while a file plays (the dialog
// draws nothing then) the dialog keeps its picture, and after the playback
// the video area keeps the whole last frame.
TEST_F(Desktop, AWindowOverTheDialogLeavesNothingOfItselfDuringAndAfterAPlayback) {
    // Ten seconds of dark green up to a white last frame.
    const std::string clip = Scratch().path() + "/ten-seconds.yuv";
    ASSERT_TRUE(testclips::WriteEndMarkedFile(clip, 250));
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());

    ASSERT_TRUE(viewer->Play(clip));
    ASSERT_TRUE(
        WaitUntil([&] { return testclips::ShowsLeadingFrame(*viewer); }, testsupport::kStepBound));
    // What it shows as the file plays (its frames are all alike), once a
    // compositing manager has put that on the screen: the playback holds
    // the toolkit's loop, so what the dialog holds is drawn.
    ASSERT_FALSE(testsupport::DrawnPixels(viewer->Dialog(), testsupport::kStepBound).empty());
    const auto playing = DialogAroundTheVideo(*viewer);
    {
        YellowWindow over;
        ASSERT_TRUE(over.ShownOver());
        ASSERT_TRUE(over.Close());
    }
    EXPECT_TRUE(WaitUntil([&] { return PixelsApart(DialogAroundTheVideo(*viewer), playing) == 0; },
                          testsupport::kStepBound))
        << PixelsApart(DialogAroundTheVideo(*viewer), playing)
        << " pixels of the dialog differ from its picture before the window came over it";
    // Still playing, so the toolkit can't have repainted it.
    EXPECT_FALSE(testclips::ShowsLastFrame(*viewer)) << "the playback had ended";

    ASSERT_TRUE(
        WaitUntil([&] { return testclips::ShowsLastFrame(*viewer); }, testsupport::kStepBound));
    const auto last = viewer->HostPixels();
    {
        YellowWindow over;
        ASSERT_TRUE(over.ShownOver());
        ASSERT_TRUE(over.Close());
    }
    EXPECT_TRUE(WaitUntil([&] { return viewer->HostPixels() == last; }, testsupport::kStepBound))
        << PixelsApart(viewer->HostPixels(), last) << " pixels differ from the last frame";
}

// 4. Move from the window menu: started with the mouse, the window follows
// the pointer until a click puts it down; started from the keyboard, the
// arrow keys move it and Return puts it down.
TEST_F(Desktop, MoveFromTheWindowMenuFollowsThePointerOrTheArrowKeys) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const unsigned long dialog = viewer->Dialog();
    {
        SCOPED_TRACE("mouse");
        SystemMenu menu(*viewer);
        ASSERT_TRUE(menu.Open());
        const auto move = menu.FirstItem();
        ASSERT_TRUE(move);
        testsupport::ClickAt(move->x, move->y);
        ASSERT_TRUE(menu.WaitUntilClosed());
        const Point start = PositionOf(dialog);
        const Point pointer = PointerPosition();
        for (int step = 0; step < 6; ++step)
            testsupport::Xdotool({"mousemove_relative", "--", "15", "10"});
        const Point followed{start.x + 90, start.y + 60};
        EXPECT_TRUE(WaitUntil(
            [&] {
                const Point now = PositionOf(dialog);
                return now.x == followed.x && now.y == followed.y;
            },
            testsupport::kStepBound))
            << "from " << start.x << "," << start.y << " to " << PositionOf(dialog).x << ","
            << PositionOf(dialog).y << ", the pointer from " << pointer.x << "," << pointer.y
            << " to " << PointerPosition().x << "," << PointerPosition().y;
        testsupport::Xdotool({"click", "1"});
        const Point down = PositionOf(dialog);
        testsupport::Xdotool({"mousemove_relative", "--", "40", "40"});
        // Their answers come after the motion: a move still going on would
        // have taken it and asked for a new place, and the window manager
        // would have given it.
        ASSERT_TRUE(viewer->Answers());
        ASSERT_TRUE(testsupport::WindowManagerAnswers());
        const Point now = PositionOf(dialog);
        EXPECT_TRUE(now.x == down.x && now.y == down.y)
            << "put down by the click: moved from " << down.x << "," << down.y << " to " << now.x
            << "," << now.y;
    }
    {
        SCOPED_TRACE("keyboard");
        const Point start = PositionOf(dialog);
        SystemMenu menu(*viewer);
        ASSERT_TRUE(menu.Open());
        testsupport::Key("m");
        ASSERT_TRUE(menu.WaitUntilClosed());
        for (int step = 0; step < 5; ++step) {
            testsupport::Key("Right");
            testsupport::Key("Down");
        }
        testsupport::Key("Return");
        EXPECT_TRUE(WaitUntil(
            [&] {
                const Point now = PositionOf(dialog);
                return now.x > start.x && now.y > start.y;
            },
            testsupport::kStepBound))
            << "from " << start.x << "," << start.y << " to " << PositionOf(dialog).x << ","
            << PositionOf(dialog).y;
    }
    EXPECT_FALSE(viewer->Wait(0ms));
}

// 5. The main window is an ordinary top-level window to the window manager;
// the About box stays a modal dialog of it.
TEST_F(Desktop, TheMainWindowIsAnOrdinaryWindowTheAboutBoxAModalDialogOfIt) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto state = testsupport::AtomNamesOf(viewer->Dialog(), "_NET_WM_STATE");
    EXPECT_EQ(std::count(state.begin(), state.end(), "_NET_WM_STATE_MODAL"), 0);
    const auto type = testsupport::AtomNamesOf(viewer->Dialog(), "_NET_WM_WINDOW_TYPE");
    EXPECT_TRUE(type.empty() || type.front() == "_NET_WM_WINDOW_TYPE_NORMAL")
        << (type.empty() ? "" : type.front());

    ASSERT_TRUE(SystemMenu(*viewer).Open());
    testsupport::Key("a");
    const unsigned long about =
        testsupport::FindWindowByName(testsupport::kAboutBoxTitle, testsupport::kStepBound);
    ASSERT_NE(about, 0u);
    EXPECT_EQ(testsupport::CardinalProperty(about, "WM_TRANSIENT_FOR"),
              std::vector<unsigned long>{viewer->Dialog()});
    const auto aboutState = testsupport::AtomNamesOf(about, "_NET_WM_STATE");
    EXPECT_EQ(std::count(aboutState.begin(), aboutState.end(), "_NET_WM_STATE_MODAL"), 1);
}

// 6. Initialisation comes before the first show: when the dialog is first
// mapped it has its icon already.
TEST_F(Desktop, TheDialogHasItsIconWhenItIsFirstMapped) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto& mapped = viewer->DialogMap();
    ASSERT_TRUE(mapped.propertiesKnown) << "the dialog was seen before it was mapped";
    EXPECT_TRUE(mapped.properties.contains("_NET_WM_ICON"));
}

// How far the icon `image` is, per colour channel on average over its opaque
// pixels, from the closest place in the title bar's left end.
double IconDistance(const testsupport::PngImage& image, const WindowGeometry& dialog) {
    const int around = image.width / 2;
    const int width = image.width + around;
    const int height = image.height + around;
    const auto titleBar = testsupport::PixelsOf(dialog.x, dialog.y, width, height);
    double closest = 1e9;
    for (int top = 0; top <= around; ++top)
        for (int left = 0; left <= around; ++left) {
            double difference = 0;
            int opaque = 0;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const std::uint32_t want =
                        image.argb[static_cast<std::size_t>(y * image.width + x)];
                    if ((want >> 24) != 0xFF)
                        continue;
                    const std::uint32_t got =
                        titleBar[static_cast<std::size_t>((top + y) * width + left + x)];
                    for (int shift : {0, 8, 16})
                        difference += std::abs(static_cast<int>((want >> shift) & 0xFF) -
                                               static_cast<int>((got >> shift) & 0xFF));
                    ++opaque;
                }
            if (opaque > 0)
                closest = std::min(closest, difference / (3.0 * opaque));
        }
    return closest;
}

// 8. At twice the scale the title bar shows the icon's 32-pixel image, not
// the 16-pixel one made larger.
TEST_F(Desktop, AtTwiceTheScaleTheTitleBarShowsTheLargerIconImage) {
    const auto icon = testsupport::ReadPng(QUORVEL_ICON_DIR "/quorvel-32.png");
    ASSERT_EQ(icon.width, 32);
    auto viewer = StartViewer({"GDK_SCALE=2"});
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto dialog = GeometryOf(viewer->Dialog());
    ASSERT_TRUE(dialog);
    EXPECT_LE(IconDistance(icon, *dialog), kPixelTolerance)
        << "mean difference per channel from the 32-pixel image";
}

// 9. The file chooser opens whole on the screen, its window manager's frame
// too, even when the dialog sits in the screen's bottom right corner, at
// every scale the dialog itself fits the screen in.
TEST_F(Desktop, TheFileChooserOpensOnTheScreenFromTheScreensCorner) {
    const auto screen = GeometryOf(testsupport::ScreenRoot());
    ASSERT_TRUE(screen);
    for (const int scale : {1, 2}) {
        SCOPED_TRACE("GDK_SCALE=" + std::to_string(scale));
        auto viewer = StartViewer({"GDK_SCALE=" + std::to_string(scale)});
        ASSERT_TRUE(viewer->WaitForDialog());
        const auto d = GeometryOf(viewer->Dialog());
        ASSERT_TRUE(d);
        if (d->width + 8 > screen->width || d->height + 8 > screen->height)
            continue;
        ASSERT_TRUE(testsupport::MoveWindow(viewer->Dialog(), screen->width - d->width - 8,
                                            screen->height - d->height - 8));
        const unsigned long chooser = viewer->OpenFileChooser();
        ASSERT_NE(chooser, 0u);
        // The outer rectangle, frame and all. The chooser is fitted once its
        // window manager has framed it, which may be after it shows.
        WindowGeometry outer;
        const auto inside = [&] {
            const auto c = testsupport::ShownGeometryOf(chooser);
            if (!c)
                return false;
            outer = *c;
            // left, right, top, bottom
            if (const auto frame = testsupport::CardinalProperty(chooser, "_NET_FRAME_EXTENTS");
                frame.size() == 4) {
                outer.x -= static_cast<int>(frame[0]);
                outer.y -= static_cast<int>(frame[2]);
                outer.width += static_cast<int>(frame[0] + frame[1]);
                outer.height += static_cast<int>(frame[2] + frame[3]);
            }
            return outer.x >= 0 && outer.y >= 0 && outer.x + outer.width <= screen->width &&
                   outer.y + outer.height <= screen->height;
        };
        EXPECT_TRUE(WaitUntil(inside, testsupport::kStepBound))
            << outer.width << "x" << outer.height << "+" << outer.x << "+" << outer.y << " on "
            << screen->width << "x" << screen->height;
        EXPECT_TRUE(viewer->CancelFileChooser());
    }
}

// 10. Through a whole run (the chooser, a playback, the About box, the end)
// standard error carries none of the toolkit's warnings.
TEST_F(Desktop, AWholeRunWritesNoToolkitWarningToStandardError) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    ASSERT_NE(viewer->OpenFileChooser(), 0u);
    ASSERT_TRUE(viewer->CancelFileChooser());
    ASSERT_TRUE(viewer->Play(ShortClip()));
    ASSERT_TRUE(ShowsOneOf(*viewer, ShortClipFrames()));
    PictureAfterPlayback(*viewer);
    ASSERT_TRUE(SystemMenu(*viewer).Open());
    testsupport::Key("a");
    const unsigned long about =
        testsupport::FindWindowByName(testsupport::kAboutBoxTitle, testsupport::kStepBound);
    ASSERT_NE(about, 0u);
    testsupport::Focus(about);
    testsupport::Key("Return");
    EXPECT_TRUE(
        testsupport::WaitForNoWindowNamed(testsupport::kAboutBoxTitle, testsupport::kStepBound));
    viewer->KeyToDialog("Escape");
    EXPECT_EQ(viewer->Wait(testsupport::kStepBound), 0);
    EXPECT_EQ(viewer->ToolkitWarnings(), "");
}

} // namespace
