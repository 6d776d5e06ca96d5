// Watches the X server for top-level windows being mapped and unmapped, on a
// connection of its own, from before the watched program starts: so the
// moment a program's first window comes up is seen as an event, not polled.
#pragma once

#include <string>

struct _XDisplay;

namespace bench {

class WindowWatch {
  public:
    WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    ~WindowWatch();

    bool Connected() const { return display_ != nullptr; }

    struct Mapped {
        unsigned long window = 0; // 0 when none came up in time
        double atMs = 0;          // when the map was seen (monotonic)
    };
    // The next top-level window mapped with the title `name` (any title when
    // empty).
    Mapped WaitForMap(const std::string& name, double timeoutMs);
    bool WaitForUnmap(unsigned long window, double timeoutMs);

  private:
    ::_XDisplay* display_ = nullptr;
};

} // namespace bench
