// A native X window of the test's own for SDL to draw into, and a read-back of
// what the X server shows in it.
#pragma once

// Xlib stays out of this header: its macros (None, Bool, Status) collide with
// GoogleTest's names.
struct _XDisplay;

#include <vector>

namespace videotest {

class HostWindow {
  public:
    HostWindow(int width, int height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    unsigned long Id() const { return window; }
    void Size(int& width, int& height) const;

    // What the server shows in the rectangle at the window's origin, as
    // 8-bit RGB triplets, row by row.
    std::vector<unsigned char> ReadRgb(int width, int height) const;

  private:
    _XDisplay* display;
    unsigned long window;
};

} // namespace videotest
