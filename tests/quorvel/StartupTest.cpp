// What the user finds when the viewer starts: the dialog with its caption,
// buttons and icon, and the About entry at the end of its system menu.
#include "SystemMenuProbe.h"
#include "ViewerFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using namespace std::chrono_literals;
using testsupport::GeometryOf;
using testsupport::WindowGeometry;

// The dialog's child windows of more than a few pixels, in stacking order.
std::vector<WindowGeometry> ControlsOf(unsigned long dialog) {
    std::vector<WindowGeometry> controls;
    for (unsigned long child : testsupport::ChildrenOf(dialog))
        if (auto g = GeometryOf(child); g && g->viewable && g->width * g->height >= 100)
            controls.push_back(*g);
    return controls;
}

// Rows of a menu from the bottom up: a separator is a row of one colour
// that is not the menu's background across most of the width; an item is
// a band of rows with text in them.
struct MenuRows {
    int lastSeparator = -1; // row of the lowest separator line
    int itemsBelow = 0;     // text bands below it
    int bandTop = -1;       // the lowest band's rows
    int bandBottom = -1;
};

MenuRows ReadMenu(const WindowGeometry& menu) {
    const auto pixels = testsupport::PixelsOf(menu.x, menu.y, menu.width, menu.height);
    const std::uint32_t background = testsupport::MostCommonColour(pixels);
    MenuRows rows;
    bool inBand = false;
    const int margin = 8;
    for (int y = menu.height - 3; y >= 2; --y) {
        const std::uint32_t* row = &pixels[static_cast<std::size_t>(y * menu.width)];
        int other = 0;
        std::set<std::uint32_t> colours;
        for (int x = margin; x < menu.width - margin; ++x) {
            if (row[x] != background) {
                ++other;
                colours.insert(row[x]);
            }
        }
        const bool line = other >= (menu.width - 2 * margin) * 9 / 10 && colours.size() == 1;
        if (line) {
            rows.lastSeparator = y;
            break;
        }
        const bool text = other > 0;
        if (text && !inBand) {
            ++rows.itemsBelow;
            if (rows.itemsBelow == 1)
                rows.bandBottom = y;
        }
        if (!text && inBand && rows.itemsBelow == 1 && rows.bandTop < 0)
            rows.bandTop = y + 1;
        inBand = text;
    }
    return rows;
}

using Startup = ViewerTest;

TEST_F(Startup, ShowsTheCaptionTwoButtonsAndTheIcon) {
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto dialog = GeometryOf(viewer->Dialog());
    ASSERT_TRUE(dialog);

    // The host control and, right of it, two buttons of one size, one
    // above the other.
    auto controls = ControlsOf(viewer->Dialog());
    ASSERT_EQ(controls.size(), 3u);
    std::erase_if(controls, [&](const WindowGeometry& g) { return g.x == viewer->Host().x; });
    ASSERT_EQ(controls.size(), 2u);
    std::sort(controls.begin(), controls.end(),
              [](const auto& a, const auto& b) { return a.y < b.y; });
    EXPECT_EQ(controls[0].x, controls[1].x);
    EXPECT_EQ(controls[0].width, controls[1].width);
    EXPECT_EQ(controls[0].height, controls[1].height);
    EXPECT_GT(controls[1].y, controls[0].y + controls[0].height - 1);
    EXPECT_GT(controls[0].x, viewer->Host().x + viewer->Host().width);

    // The window's icons: 16 and 32 pixels square, as the task bar and the
    // title bar take them.
    const auto icon = testsupport::CardinalProperty(viewer->Dialog(), "_NET_WM_ICON");
    std::set<unsigned long> sizes;
    for (std::size_t i = 0; i + 1 < icon.size(); i += 2 + icon[i] * icon[i + 1]) {
        EXPECT_EQ(icon[i], icon[i + 1]);
        sizes.insert(icon[i]);
    }
    EXPECT_TRUE(sizes.contains(16));
    EXPECT_TRUE(sizes.contains(32));
    // ... and drawn at the left of the title bar.
    const auto titleIcon = testsupport::PixelsOf(dialog->x + 2, dialog->y + 1, 16, 16);
    const std::set<std::uint32_t> colours(titleIcon.begin(), titleIcon.end());
    EXPECT_GE(colours.size(), 3u);
    EXPECT_EQ(viewer->Trace(), "pitches:352, 176, 176\n");
}

// The viewer takes no command line: a file named there is neither opened
// nor played, and nothing else changes.
TEST_F(Startup, CommandLineArgumentsChangeNothing) {
    auto viewer = StartViewer({}, {ShortClip(), "--help", "-x", "/nonexistent/clip.yuv"});
    ASSERT_TRUE(viewer->WaitForDialog());
    // Two answers in turn: the start, and what it left to do when idle, are
    // done; a playback would have held the answer back to its end.
    ASSERT_TRUE(viewer->Answers());
    ASSERT_TRUE(viewer->Answers());
    const auto& host = viewer->Host();
    for (const auto& pixels : {viewer->HostPixelsHeld(), viewer->HostPixels()})
        EXPECT_GT(
            testclips::BestMatch(pixels, host.width, host.height, ShortClipFrames()).difference,
            kPixelTolerance);
    viewer->KeyToDialog("Escape");
    const auto status = viewer->Wait(testsupport::kStepBound);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(viewer->Trace(), "pitches:352, 176, 176\n");
}

// Started with standard input, output or error closed, the viewer comes up,
// plays and ends as usual: its X connection is not given the free number,
// where trace lines would have gone into the protocol stream.
TEST_F(Startup, RunsAndPlaysWithAStandardStreamClosed) {
    for (int fd : {0, 1, 2}) {
        SCOPED_TRACE("descriptor " + std::to_string(fd) + " closed");
        testsupport::ViewerSession viewer(QUORVEL_VIEWER, {}, {}, {fd});
        ASSERT_TRUE(viewer.WaitForDialog());
        ASSERT_TRUE(viewer.Play(ShortClip()));
        EXPECT_TRUE(ShowsOneOf(viewer, ShortClipFrames()));
        EXPECT_TRUE(viewer.Answers()) << "the playback did not end";
        viewer.KeyToDialog("Escape");
        EXPECT_EQ(viewer.Wait(testsupport::kStepBound), 0);
        if (fd != 2) {
            EXPECT_TRUE(viewer.Trace().starts_with("pitches:352, 176, 176\n")) << viewer.Trace();
        }
    }
}

TEST_F(Startup, SystemMenuEndsWithTheAboutItemWhichOpensTheAboutBox) {
    // A window manager keeps Alt+Space for its own window menu; there that
    // case opens the menu from the title-bar icon and chooses by keyboard.
    // The context-menu keys reach the viewer on every desktop, wherever the
    // focus is.
    const bool altSpaceReachesTheViewer = testsupport::WindowManagerName().empty();
    struct Case {
        const char* name;
        const char* keys;   // that open the menu; null: a click on the icon
        bool byKeyboard;    // the A mnemonic chooses, or a click
        bool focusOnCancel; // moved there first, by Tab
    } cases[] = {
        {"mouse", nullptr, false, false},
        {"Alt+Space", altSpaceReachesTheViewer ? "alt+space" : nullptr, true, false},
        {"Shift+F10", "shift+F10", true, false},
        {"the Menu key, the focus on Cancel", "Menu", true, true},
    };
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const auto dialog = GeometryOf(viewer->Dialog());
    ASSERT_TRUE(dialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SystemMenu menu(*viewer, [&] {
            if (c.focusOnCancel)
                viewer->KeyToDialog("Tab");
            if (c.keys)
                viewer->KeyToDialog(c.keys);
            else
                testsupport::ClickAt(dialog->x + 8, dialog->y + 8);
        });
        ASSERT_TRUE(menu.Open());
        const WindowGeometry& shown = menu.Shown();
        const MenuRows rows = ReadMenu(shown);
        EXPECT_GE(rows.lastSeparator, 0) << "a separator";
        EXPECT_EQ(rows.itemsBelow, 1) << "one item after it";
        if (c.byKeyboard)
            testsupport::Key("a");
        else
            testsupport::ClickAt(shown.x + shown.width / 2,
                                 shown.y + (rows.bandTop + rows.bandBottom) / 2);
        const unsigned long about =
            testsupport::FindWindowByName(testsupport::kAboutBoxTitle, testsupport::kStepBound);
        ASSERT_NE(about, 0u);
        ASSERT_TRUE(testsupport::Focus(about));
        testsupport::Key("Return");
        EXPECT_TRUE(testsupport::WaitForNoWindowNamed(testsupport::kAboutBoxTitle,
                                                      testsupport::kStepBound));
        EXPECT_FALSE(viewer->Wait(0ms)) << "the viewer runs on";
        EXPECT_TRUE(testsupport::WindowShown("Quorvel"));
    }
}

// The files of shared libraries a process has mapped whose names hold `part`.
std::set<std::string> MappedLibraries(int pid, const std::string& part) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);)
        if (const auto slash = line.find('/');
            slash != std::string::npos && line.find(part, slash) != std::string::npos)
            files.insert(std::filesystem::canonical(line.substr(slash)).string());
    return files;
}

// The suite runs the viewer on the classic SDL 1.2 and on the compatibility
// library over SDL 2; a library path that missed would test the wrong one.
TEST_F(Startup, DrawsThroughTheSdlLibraryTheRunNames) {
    const char* expected = std::getenv("QUORVEL_SDL_LIBRARY");
    if (!expected)
        GTEST_SKIP() << "QUORVEL_SDL_LIBRARY names no library";
    auto viewer = StartViewer();
    ASSERT_TRUE(viewer->WaitForDialog());
    const int pid = viewer->process().Pid();
    EXPECT_EQ(MappedLibraries(pid, "libSDL-1.2.so"),
              std::set<std::string>{std::filesystem::canonical(expected).string()});
    if (testclips::OnSdlCompat()) {
        EXPECT_EQ(MappedLibraries(pid, "libSDL2-2.0.so").size(), 1u) << "runs over SDL 2";
    }
    EXPECT_EQ(viewer->Trace(), "pitches:352, 176, 176\n");
}

} // namespace
