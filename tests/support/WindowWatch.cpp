#include "WindowWatch.h"

#include "Process.h"
#include "XProperties.h"
#include "XSession.h"

#include <X11/Xlib.h>
#include <cstdio>
#include <sys/select.h>

namespace testsupport {
namespace {

// Says that `step` on `window` gave up after `timeout`, unless the wait was
// only a look (no timeout); false.
bool GaveUpOn(const char* step, unsigned long window, std::chrono::milliseconds timeout) {
    if (timeout <= std::chrono::milliseconds(0))
        return false;
    char text[96];
    std::snprintf(text, sizeof text, "%s 0x%lx", step, window);
    return GaveUp(text, timeout);
}

// Windows of other programs go between an event and a request about them.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

constexpr long kFollowed =
    StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask | FocusChangeMask;

bool FocusIsWithin(Display* display, Window window) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    while (focus != 0 && focus != PointerRoot && focus != window) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children != nullptr)
            XFree(children);
        focus = parent == root ? 0 : parent;
    }
    return focus == window;
}

double DeadlineIn(std::chrono::milliseconds timeout) {
    return NowMs() + static_cast<double>(timeout.count());
}

} // namespace

WindowWatch::WindowWatch() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr)
        return;
    XSetErrorHandler(IgnoreXError);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

WindowWatch::~WindowWatch() {
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

void WindowWatch::Track(unsigned long window) {
    Tracked& tracked = tracked_[window];
    XSelectInput(display_, window, kFollowed);
    // Listed before the map state is asked: a window still unmapped then
    // had these when it was mapped, and the changes after them come as
    // events, in order with its map.
    int count = 0;
    Atom* atoms = XListProperties(display_, window, &count);
    XWindowAttributes attributes;
    const bool unmapped =
        XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsUnmapped;
    if (unmapped && !tracked.mapped) {
        tracked.propertiesKnown = true;
        tracked.properties.insert(atoms, atoms + count);
    }
    if (atoms != nullptr)
        XFree(atoms);
}

void WindowWatch::Follow(unsigned long window) {
    if (display_ != nullptr && !tracked_.contains(window))
        Track(window);
}

void WindowWatch::RecordMap(unsigned long window) {
    Mapped mapped{window, NowMs(), {}, false};
    if (auto it = tracked_.find(window); it != tracked_.end()) {
        if (!it->second.mapped) {
            mapped.propertiesKnown = it->second.propertiesKnown;
            for (unsigned long atom : it->second.properties)
                if (char* name = XGetAtomName(display_, atom)) {
                    mapped.properties.insert(name);
                    XFree(name);
                }
            it->second.mapped = true;
        }
        it->second.shown = true;
    }
    titles_[window] = TitleOf(display_, window);
    unmapped_.erase(window);
    maps_.push_back(std::move(mapped));
}

void WindowWatch::Note(const XEvent& event) {
    const Window root = DefaultRootWindow(display_);
    switch (event.type) {
    case CreateNotify:
        if (event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect) {
            const Window window = event.xcreatewindow.window;
            Track(window);
            // Mapped before its events were taken here: a window manager
            // frames a window before it maps it, and that map is told only
            // to the window itself and to the frame.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, window, &attributes) &&
                attributes.map_state != IsUnmapped && !tracked_[window].shown)
                RecordMap(window);
        }
        break;
    case ReparentNotify:
        if (auto it = tracked_.find(event.xreparent.window); it != tracked_.end())
            it->second.inFrame = event.xreparent.parent != root;
        break;
    case MapNotify: {
        const Window window = event.xmap.window;
        auto it = tracked_.find(window);
        // A top-level's map comes from the root while it is the root's
        // child, from itself once a window manager has framed it.
        const bool fromRoot = event.xmap.event == root;
        const bool own = event.xmap.event == window;
        if (fromRoot && event.xmap.override_redirect) {
            popups_.push_back({window, NowMs(), {}, false});
            unmapped_.erase(window);
            break;
        }
        const bool counts = it == tracked_.end() ? fromRoot && !event.xmap.override_redirect
                                                 : ((fromRoot && !it->second.inFrame) ||
                                                    (own && it->second.inFrame)) &&
                                                       !it->second.shown;
        if (counts)
            RecordMap(window);
        break;
    }
    case UnmapNotify:
        unmapped_.insert(event.xunmap.window);
        if (auto it = tracked_.find(event.xunmap.window); it != tracked_.end())
            it->second.shown = false;
        break;
    case DestroyNotify:
        unmapped_.insert(event.xdestroywindow.window);
        tracked_.erase(event.xdestroywindow.window);
        break;
    case PropertyNotify:
        if (auto it = tracked_.find(event.xproperty.window);
            it != tracked_.end() && !it->second.mapped) {
            if (event.xproperty.state == PropertyNewValue)
                it->second.properties.insert(event.xproperty.atom);
            else
                it->second.properties.erase(event.xproperty.atom);
        }
        break;
    case ClientMessage:
        // A toolkit answers a ping by sending it back to the root.
        if (event.xclient.window == root &&
            event.xclient.message_type == XInternAtom(display_, "WM_PROTOCOLS", False) &&
            static_cast<Atom>(event.xclient.data.l[0]) ==
                XInternAtom(display_, "_NET_WM_PING", False))
            answered_.insert(event.xclient.data.l[3]);
        break;
    case FocusIn:
        // Focus on the window or one of its children; not the pointer's.
        if (event.xfocus.detail != NotifyPointer)
            focused_.insert(event.xfocus.window);
        break;
    case FocusOut:
        if (event.xfocus.detail != NotifyPointer && event.xfocus.detail != NotifyInferior)
            focused_.erase(event.xfocus.window);
        break;
    default:
        break;
    }
}

bool WindowWatch::NextEvent(double deadlineMs) {
    for (;;) {
        if (XPending(display_) > 0) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                Note(event);
            }
            return true;
        }
        const double left = deadlineMs - NowMs();
        if (left <= 0)
            return false;
        const int fd = ConnectionNumber(display_);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        const auto us = static_cast<long>(left * 1e3);
        timeval wait{us / 1000000, us % 1000000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
}

bool WindowWatch::Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    if (display_ == nullptr)
        return condition();
    const double deadline = DeadlineIn(timeout);
    for (;;) {
        if (condition())
            return true;
        if (!NextEvent(deadline))
            return condition();
    }
}

long WindowWatch::SendPing(unsigned long window) {
    if (display_ == nullptr || window == 0)
        return 0;
    // The serial goes where the answer carries it back and a window
    // manager's own pings have none; the timestamp stays CurrentTime, as a
    // toolkit may take it for the time of the user's last action.
    const long serial = ++pings_;
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "_NET_WM_PING", False));
    ping.xclient.data.l[1] = CurrentTime;
    ping.xclient.data.l[2] = static_cast<long>(window);
    ping.xclient.data.l[3] = serial;
    XSendEvent(display_, window, False, NoEventMask, &ping);
    XFlush(display_);
    return serial;
}

bool WindowWatch::Answered(long serial) {
    if (serial == 0)
        return false;
    NextEvent(0);
    return answered_.contains(serial);
}

bool WindowWatch::Ping(unsigned long window, std::chrono::milliseconds timeout) {
    const long serial = SendPing(window);
    return (serial != 0 && Until([&] { return answered_.contains(serial); }, timeout)) ||
           GaveUpOn("an answer to a ping of window", window, timeout);
}

WindowWatch::Mapped WindowWatch::WaitForMap(const std::string& name,
                                            std::chrono::milliseconds timeout) {
    Mapped found;
    Until(
        [&] {
            for (auto it = maps_.begin(); it != maps_.end(); ++it)
                if (name.empty() || titles_[it->window] == name) {
                    found = std::move(*it);
                    maps_.erase(it);
                    return true;
                }
            return false;
        },
        timeout);
    if (found.window == 0 && timeout > std::chrono::milliseconds(0))
        GaveUp("a window named \"" + name + "\" mapping", timeout);
    return found;
}

WindowWatch::Mapped WindowWatch::WaitForPopup(std::chrono::milliseconds timeout) {
    Mapped found;
    Until(
        [&] {
            if (popups_.empty())
                return false;
            found = popups_.front();
            popups_.erase(popups_.begin());
            return true;
        },
        timeout);
    if (found.window == 0 && timeout > std::chrono::milliseconds(0))
        GaveUp("a pop-up window mapping", timeout);
    return found;
}

bool WindowWatch::WaitForUnmap(unsigned long window, std::chrono::milliseconds timeout) {
    return Until([&] { return unmapped_.contains(window); }, timeout) ||
           GaveUpOn("the unmap of window", window, timeout);
}

bool WindowWatch::WaitForFocus(unsigned long window, std::chrono::milliseconds timeout) {
    if (display_ == nullptr)
        return false;
    Follow(window);
    if (FocusIsWithin(display_, window))
        focused_.insert(window);
    return Until([&] { return focused_.contains(window); }, timeout);
}

} // namespace testsupport
