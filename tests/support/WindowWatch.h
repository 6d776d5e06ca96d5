// Watches the X server's windows on a connection of its own, from before the
// watched program starts: a window coming up or going, taking the focus,
// changing a property, is seen as the event it is, with a bound, not
// polled. A program's top-level windows are followed wherever a window
// manager puts them (inside its frames).
//
//   testsupport::WindowWatch watch;            // before the program starts
//   testsupport::Process viewer({...});
//   auto dialog = watch.WaitForMap("Quorvel", 10s);
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct _XDisplay;
union _XEvent;

namespace testsupport {

class WindowWatch {
  public:
    WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    ~WindowWatch();

    struct Mapped {
        unsigned long window = 0; // 0 when none came up in time
        double atMs = 0;          // when the map was seen (NowMs)
        // The properties the window had when it was mapped, when the watch
        // saw it before (propertiesKnown).
        std::set<std::string> properties;
        bool propertiesKnown = false;
    };
    // The next top-level window of a program mapped with the title `name`
    // (any title when empty); menus and other override-redirect windows do
    // not count. Maps seen since the watch began count, oldest first.
    Mapped WaitForMap(const std::string& name, std::chrono::milliseconds timeout);
    // The next menu or other override-redirect window mapped on the root.
    Mapped WaitForPopup(std::chrono::milliseconds timeout);
    bool WaitForUnmap(unsigned long window, std::chrono::milliseconds timeout);
    // FocusIn on `window` (true at once when it has the focus).
    bool WaitForFocus(unsigned long window, std::chrono::milliseconds timeout);

    // Events from `window` and its children on top of those the watch
    // takes anyway: their maps and moves, its property changes and focus.
    void Follow(unsigned long window);
    // Looks at `condition` now and again after each event, until it holds
    // or `timeout` passes; true when it held.
    bool Until(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
    // Pings the program that owns the top-level `window` (_NET_WM_PING) and
    // waits for its answer: true once its toolkit's main loop has come round
    // and taken every event the X server gave it before the ping (keys sent
    // and synced by then included).
    bool Ping(unsigned long window, std::chrono::milliseconds timeout);
    // The two halves of Ping, for a test whose own main loop must run
    // meanwhile: the ping's serial, and whether its answer has come (the
    // events that have come are taken, none waited for).
    long SendPing(unsigned long window);
    bool Answered(long serial);

  private:
    struct Tracked {
        bool inFrame = false; // a window manager has put it in a frame
        bool mapped = false;
        bool shown = false; // a map of it is recorded and no unmap came since
        bool propertiesKnown = false;
        std::set<unsigned long> properties; // atoms, until it was mapped
    };
    void Track(unsigned long window);
    void RecordMap(unsigned long window);
    // Takes the events that have come, waiting for the first up to
    // `deadlineMs`; false when none came.
    bool NextEvent(double deadlineMs);
    void Note(const ::_XEvent& event);

    ::_XDisplay* display_ = nullptr;
    std::map<unsigned long, Tracked> tracked_;
    std::vector<Mapped> maps_;                    // seen and not yet taken by WaitForMap
    std::vector<Mapped> popups_;                  // seen and not yet taken by WaitForPopup
    std::map<unsigned long, std::string> titles_; // when last mapped
    std::set<unsigned long> unmapped_;
    std::set<unsigned long> focused_; // the focus is on them or inside them
    long pings_ = 0;                  // the last ping's serial
    std::set<long> answered_;         // pings answered
};

} // namespace testsupport
