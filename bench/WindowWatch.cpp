#include "WindowWatch.h"

#include "DelayProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <functional>
#include <sys/select.h>

namespace bench {
namespace {

std::string TitleOf(Display* display, Window window) {
    std::string title;
    XTextProperty property{};
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    if ((XGetTextProperty(display, window, &property, netName) ||
         XGetWMName(display, window, &property)) &&
        property.value != nullptr) {
        title.assign(reinterpret_cast<char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return title;
}

// Takes events until `wanted` accepts one or the time is up.
bool WaitForEvent(Display* display, double timeoutMs, const std::function<bool(XEvent&)>& wanted) {
    const double deadline = NowMs() + timeoutMs;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (wanted(event))
                return true;
        }
        const double left = deadline - NowMs();
        if (left <= 0)
            return false;
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{static_cast<time_t>(left / 1e3),
                     static_cast<suseconds_t>(static_cast<long>(left * 1e3) % 1000000)};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
}

} // namespace

WindowWatch::WindowWatch() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr)
        return;
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

WindowWatch::~WindowWatch() {
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

WindowWatch::Mapped WindowWatch::WaitForMap(const std::string& name, double timeoutMs) {
    Mapped mapped;
    if (display_ == nullptr)
        return mapped;
    WaitForEvent(display_, timeoutMs, [&](XEvent& event) {
        if (event.type != MapNotify || event.xmap.override_redirect)
            return false;
        const double at = NowMs();
        if (!name.empty() && TitleOf(display_, event.xmap.window) != name)
            return false;
        mapped = {event.xmap.window, at};
        return true;
    });
    return mapped;
}

bool WindowWatch::WaitForUnmap(unsigned long window, double timeoutMs) {
    return display_ != nullptr && WaitForEvent(display_, timeoutMs, [&](XEvent& event) {
               return (event.type == UnmapNotify && event.xunmap.window == window) ||
                      (event.type == DestroyNotify && event.xdestroywindow.window == window);
           });
}

} // namespace bench
