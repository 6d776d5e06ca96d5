// The viewer's window menu as a user opens it, by a click on the title-bar
// icon or by keys, found on the screen once it shows there.
#pragma once

#include "ViewerSession.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct Point {
    int x = 0;
    int y = 0;
};

class SystemMenu {
  public:
    // `open` does what opens it; by default a click on the title-bar icon.
    explicit SystemMenu(testsupport::ViewerSession& viewer,
                        const std::function<void()>& open = nullptr);
    bool Open() const { return window_ != 0 && shown_.width > 0; }
    // The part of it that shows, drawn.
    const testsupport::WindowGeometry& Shown() const { return shown_; }
    bool WaitUntilClosed();
    // The middle of its first item: the first band of rows with anything
    // but the menu's background in them.
    std::optional<Point> FirstItem() const;

  private:
    // The band of rows of the first item in a picture of the menu's shown
    // part: its first row and the row past its end.
    static std::optional<std::pair<int, int>>
    FirstItemRows(const std::vector<std::uint32_t>& pixels, int width, int height);

    testsupport::WindowWatch watch_;
    unsigned long window_ = 0;
    testsupport::WindowGeometry shown_;
};
