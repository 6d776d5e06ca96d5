#include "SystemMenuProbe.h"

#include <algorithm>

using namespace std::chrono_literals;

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
    const double deadline = testsupport::NowMs() + 3000;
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
    if (window_ != 0)
        testsupport::SettledPixels(shown_.x, shown_.y, shown_.width, shown_.height, 100ms, 2s);
}

bool SystemMenu::WaitUntilClosed() {
    return watch_.WaitForUnmap(window_, 3s);
}

std::optional<Point> SystemMenu::FirstItem() const {
    const auto pixels = testsupport::PixelsOf(shown_.x, shown_.y, shown_.width, shown_.height);
    const std::uint32_t background = testsupport::MostCommonColour(pixels);
    const int margin = 8;
    int top = -1;
    for (int y = 2; y < shown_.height - 2; ++y) {
        const auto* row = &pixels[static_cast<std::size_t>(y * shown_.width)];
        const bool text = std::any_of(row + margin, row + shown_.width - margin,
                                      [&](std::uint32_t p) { return p != background; });
        if (text && top < 0)
            top = y;
        if (!text && top >= 0)
            return Point{shown_.x + shown_.width / 2, shown_.y + (top + y) / 2};
    }
    return std::nullopt;
}
