// quorvel-x-ready: waits until the X server's desktop is up, by the events
// that say so, for with-xvfb.sh.
//
//   quorvel-x-ready wm MS          a window manager: the root's
//                                  _NET_SUPPORTING_WM_CHECK names a live window
//                                  that names itself
//   quorvel-x-ready compositor MS  a compositing manager: _NET_WM_CM_S<screen>
//                                  has an owner
//
// Exits 0 when it came within MS milliseconds, 1 when not, 2 on misuse.
#include "XProperties.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/select.h>

namespace {

using Clock = std::chrono::steady_clock;

// The check window of a window manager that has gone is gone too.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The window a _NET_SUPPORTING_WM_CHECK property names, or None.
Window CheckWindowOf(Display* display, Window window) {
    const auto named = testsupport::Property32(display, window, "_NET_SUPPORTING_WM_CHECK");
    return named.size() == 1 ? static_cast<Window>(named[0]) : None;
}

bool WindowManagerUp(Display* display, Atom) {
    const Window named = CheckWindowOf(display, DefaultRootWindow(display));
    return named != None && CheckWindowOf(display, named) == named;
}

// Waits for `ready` to hold, looking again after each event.
bool WaitFor(Display* display, int timeoutMs, bool (*ready)(Display*, Atom), Atom atom) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (ready(display, atom))
            return true;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return ready(display, atom);
        const int fd = ConnectionNumber(display);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{static_cast<time_t>(left.count() / 1000000),
                     static_cast<suseconds_t>(left.count() % 1000000)};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
}

bool SelectionOwned(Display* display, Atom selection) {
    return XGetSelectionOwner(display, selection) != None;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "wm") != 0 && std::strcmp(argv[1], "compositor") != 0)) {
        std::fprintf(stderr, "usage: quorvel-x-ready wm|compositor TIMEOUT_MS\n");
        return 2;
    }
    const int timeoutMs = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "quorvel-x-ready: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreXError);
    const Window root = DefaultRootWindow(display);
    bool up = false;
    // Events are selected before the first look, so none is missed between.
    if (std::strcmp(argv[1], "wm") == 0) {
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        XSelectInput(display, root, PropertyChangeMask);
        up = WaitFor(display, timeoutMs, WindowManagerUp, check);
    } else {
        int eventBase = 0;
        int errorBase = 0;
        if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
            std::fprintf(stderr, "quorvel-x-ready: the X server lacks XFIXES\n");
            return 1;
        }
        const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
        const Atom selection = XInternAtom(display, name.c_str(), False);
        XFixesSelectSelectionInput(display, root, selection, XFixesSetSelectionOwnerNotifyMask);
        up = WaitFor(display, timeoutMs, SelectionOwned, selection);
    }
    XCloseDisplay(display);
    return up ? 0 : 1;
}
