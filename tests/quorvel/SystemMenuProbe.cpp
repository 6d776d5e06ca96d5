/*
 * Opens the viewer's window menu, finds its popup on the screen and waits until its first item is
 * drawn. The constructor does all of this in that order; if no popup turns up or no item is drawn
 * in time, window_ is 0 and Open() is false. FirstItemRows serves both the constructor, on the
 * pixels held for the window, and FirstItem, on pixels read from the screen.
 */
#include "SystemMenuProbe.h"

#include <algorithm>

using namespace std::chrono_literals;

// Members are constructed before this body runs, so watch_ exists before anything asks for the
// menu.
SystemMenu::SystemMenu(testsupport::ViewerSession& viewer, const std::function<void()>& open) {
    if (open) {
        open();
    } else {
        const auto dialog = testsupport::GeometryOf(viewer.Dialog());
        if (!dialog)
            return;
        testsupport::ClickAt(dialog->x + 8, dialog->y + 8);
    }
    // The toolkit maps a window of its own off the screen first.
    const double deadline =
        testsupport::NowMs() + static_cast<double>(testsupport::kStepBound.count());
    // Each round waits only for what is left of one shared deadline, so popups that are passed
    // over do not extend it.
    while (testsupport::NowMs() < deadline) {
        const unsigned long popup = watch_
                                        .WaitForPopup(std::chrono::milliseconds(
                                            static_cast<long>(deadline - testsupport::NowMs())))
                                        .window;
        const auto shown = testsupport::ShownGeometryOf(popup);
        if (popup != 0 && shown && shown->x >= 0 && shown->y >= 0 &&
            shown->width * shown->height > 400) {
            window_ = popup;
            shown_ = *shown;
            break;
        }
    }
    if (window_ == 0)
        return;
    // Drawn once its items are: one paint of the toolkit puts them all there.
    const auto window = testsupport::GeometryOf(window_);
    if (!window)
        return;
    // Where the shown part starts inside the window's own picture: a window at x = 100 that shows
    // from x = 104 gives left = 4.
    const int left = shown_.x - window->x;
    const int top = shown_.y - window->y;
    const auto painted = [&](const std::vector<std::uint32_t>& held) {
        // The row arithmetic below relies on a picture of exactly the window's size; another size
        // would put the iterators out of range.
        if (held.size() != static_cast<std::size_t>(window->width) * window->height)
            return false;
        std::vector<std::uint32_t> shown;
        for (int y = top; y < top + shown_.height; ++y) {
            const auto row = held.begin() + static_cast<long>(y) * window->width + left;
            shown.insert(shown.end(), row, row + shown_.width);
        }
        return FirstItemRows(shown, shown_.width, shown_.height).has_value();
    };
    if (testsupport::DrawnPixels(window_, testsupport::kStepBound, painted, [&] {
            return viewer.Answers(testsupport::kStepBound);
        }).empty())
        window_ = 0;
}

bool SystemMenu::WaitUntilClosed() {
    return watch_.WaitForUnmap(window_, testsupport::kStepBound);
}

std::optional<std::pair<int, int>>
SystemMenu::FirstItemRows(const std::vector<std::uint32_t>& pixels, int width, int height) {
    const std::uint32_t background = testsupport::MostCommonColour(pixels);
    const int margin = 8;
    int top = -1;
    // Two rows at the top and bottom and eight columns at each side are left out, so a frame drawn
    // there is not taken for text.
    for (int y = 2; y < height - 2; ++y) {
        const auto* row = &pixels[static_cast<std::size_t>(y * width)];
        const bool text = std::any_of(row + margin, row + width - margin,
                                      [&](std::uint32_t p) { return p != background; });
        if (text && top < 0)
            top = y;
        // The end is exclusive: text in rows 6 to 15 gives {6, 16}, and FirstItem then aims at row
        // (6 + 16) / 2 = 11.
        if (!text && top >= 0)
            return std::pair{top, y};
    }
    return std::nullopt;
}

std::optional<Point> SystemMenu::FirstItem() const {
    const auto pixels = testsupport::PixelsOf(shown_.x, shown_.y, shown_.width, shown_.height);
    const auto rows = FirstItemRows(pixels, shown_.width, shown_.height);
    if (!rows)
        return std::nullopt;
    return Point{shown_.x + shown_.width / 2, shown_.y + (rows->first + rows->second) / 2};
}
