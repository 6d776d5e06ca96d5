// The viewer's window menu as a user opens it, by a click on the title-bar
// icon or by keys, found on the screen once it shows there.
#pragma once

#include "ViewerSession.h"

#include <functional>
#include <optional>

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
    testsupport::WindowWatch watch_;
    unsigned long window_ = 0;
    testsupport::WindowGeometry shown_;
};
