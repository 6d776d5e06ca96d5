// The dialogs under the themes people choose, light, dark and high-contrast:
// the caption stands out from its title bar, and the buttons' labels from
// their faces, by at least the 4.5:1 contrast that WCAG asks of text.
#include "SystemMenuProbe.h"
#include "ViewerFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace std::chrono_literals;
using testsupport::GeometryOf;
using testsupport::WindowGeometry;

constexpr double kLegible = 4.5;

double Luminance(std::uint32_t rgb) {
    const auto channel = [](std::uint32_t value) {
        const double c = static_cast<double>(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16) + 0.7152 * channel(rgb >> 8) + 0.0722 * channel(rgb);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in an area against the area's background: its
// most common colour against the pixel that stands out from it most, the
// full colour of a glyph's stroke.
double TextContrast(testsupport::ViewerSession& viewer, int x, int y, int width, int height) {
    const auto pixels =
        testsupport::SettledPixels(x, y, width, height, [&] { return viewer.Answers(); });
    if (pixels.empty())
        return 0;
    const std::uint32_t background = testsupport::MostCommonColour(pixels);
    double most = 1;
    for (std::uint32_t p : pixels)
        most = std::max(most, Contrast(p, background));
    return most;
}

// Where a control's middle is on the screen, from its place in the
// template's dialog units, the window's client area being the template's
// size below a title bar of `bar` rows.
struct Template {
    int width;
    int height;
};
struct Area {
    int x;
    int y;
    int width;
    int height;
};
Area LabelOf(const WindowGeometry& window, Template t, int bar, int middleX, int middleY) {
    const double sx = static_cast<double>(window.width) / t.width;
    const double sy = static_cast<double>(window.height - bar) / t.height;
    const int x = window.x + static_cast<int>(middleX * sx);
    const int y = window.y + bar + static_cast<int>(middleY * sy);
    // Two characters of a 9-point face, with the face of the button around.
    return {x - 16, y - 6, 32, 12};
}

// The title bar's caption: right of the icon, along the bar's rows.
constexpr int kBarRows = 16;
Area CaptionOf(const WindowGeometry& window) {
    return {window.x + 18, window.y + 1, std::min(120, window.width / 2), kBarRows - 2};
}

class Themes : public ViewerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(Themes, CaptionsAndButtonLabelsStandOutFromTheirBackgrounds) {
    auto viewer = StartViewer({std::string("GTK_THEME=") + GetParam()});
    ASSERT_TRUE(viewer->WaitForDialog());
    testsupport::Focus(viewer->Dialog());
    const auto dialog = GeometryOf(viewer->Dialog());
    ASSERT_TRUE(dialog);
    const Area caption = CaptionOf(*dialog);
    EXPECT_GE(TextContrast(*viewer, caption.x, caption.y, caption.width, caption.height), kLegible)
        << "the main dialog's caption";
    // 确定 and 取消, 50 x 16 at (285, 7) and (285, 25) in a 342 x 264 dialog.
    for (const int top : {7, 25}) {
        const Area label = LabelOf(*dialog, {342, 264}, kBarRows + 1, 310, top + 8);
        EXPECT_GE(TextContrast(*viewer, label.x, label.y, label.width, label.height), kLegible)
            << "the button at " << top;
    }

    // The About box, from the window menu under the title-bar icon.
    ASSERT_TRUE(SystemMenu(*viewer).Open());
    testsupport::Key("a");
    const unsigned long about =
        testsupport::FindWindowByName(testsupport::kAboutBoxTitle, testsupport::kStepBound);
    ASSERT_NE(about, 0u);
    // Found by its title, the box may not be painted yet: its face is one
    // colour until then.
    const auto drawn = testsupport::DrawnPixels(
        about, testsupport::kStepBound,
        [](const std::vector<std::uint32_t>& held) {
            return std::any_of(held.begin(), held.end(),
                               [&](std::uint32_t p) { return p != held.front(); });
        },
        [&] { return viewer->Answers(); });
    ASSERT_FALSE(drawn.empty()) << "the About box was not seen drawn";
    const auto box = GeometryOf(about);
    ASSERT_TRUE(box);
    const Area title = CaptionOf(*box);
    EXPECT_GE(TextContrast(*viewer, title.x, title.y, title.width, title.height), kLegible)
        << "the About box's caption";
    // 确定, 50 x 16 at (178, 7) in a 235 x 55 box.
    const Area ok = LabelOf(*box, {235, 55}, kBarRows + 1, 203, 15);
    EXPECT_GE(TextContrast(*viewer, ok.x, ok.y, ok.width, ok.height), kLegible)
        << "the About box's OK";
    testsupport::Focus(about);
    testsupport::Key("Escape");
    EXPECT_TRUE(
        testsupport::WaitForNoWindowNamed(testsupport::kAboutBoxTitle, testsupport::kStepBound));
}

// GTK's own light, dark and high-contrast themes, and its inverse
// high-contrast one.
INSTANTIATE_TEST_SUITE_P(Gtk, Themes,
                         ::testing::Values("Adwaita", "Adwaita:dark", "HighContrast",
                                           "HighContrastInverse"),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), ':', '_');
                             return name;
                         });

} // namespace
