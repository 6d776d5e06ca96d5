// Helpers for tests that drive real windows on the test's own X server:
// processes, xdotool input, windows by name, pixels read back from the
// screen. Every wait is bounded; a wait for a window is a wait for its
// events (WindowWatch).
#pragma once

#include "Process.h"
#include "WindowWatch.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The titles of the viewer's file chooser and its About box.
inline constexpr const char* kFileChooserTitle = "打开";
inline constexpr const char* kAboutBoxTitle = "关于 Quorvel";

using namespace std::chrono_literals;

// The bound of a step that the toolkit and the window manager take for a
// test (a window mapped, focused, drawn; a key taken): a loaded machine has
// held a compositing manager up for over 10 s, so only a fault reaches it.
inline constexpr std::chrono::milliseconds kStepBound = 30s;

// Runs xdotool with `args` and returns its exit status.
int Xdotool(const std::vector<std::string>& args);
// Keys as xdotool names them ("Return", "alt+F4"), sent to the focused
// window.
int Key(const std::string& keys);
int ClickAt(int x, int y, int button = 1);
// Has the X server close the connection of the client that made `window`,
// destroying all its windows, as xkill does (xdotool windowkill).
int KillClientOf(unsigned long window);
// Says on standard error, for a failing test's output, that `step` gave up
// after `bound`; false, for the caller to return.
bool GaveUp(const std::string& step, std::chrono::milliseconds bound);
// Gives `window` the keyboard focus the way the desktop does it (through the
// window manager where there is one) and waits for its FocusIn.
bool Focus(unsigned long window, std::chrono::milliseconds timeout = kStepBound);

// Polls `condition` every few milliseconds, running `pump` between polls,
// until it holds or `timeout` passes: for what no X event tells, such as
// pixels.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               const std::function<void()>& pump = {});

// X access through a connection of the helper's own.
// A viewable window titled `name`, looked for again at each window event
// until `timeout`.
unsigned long FindWindowByName(const std::string& name, std::chrono::milliseconds timeout);
// Waits until no viewable window is titled `name`.
bool WaitForNoWindowNamed(const std::string& name, std::chrono::milliseconds timeout);
struct WindowGeometry {
    int x = 0; // on the root window
    int y = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    unsigned long visual = 0;
    bool viewable = false;
};
std::optional<WindowGeometry> GeometryOf(unsigned long window);
// The part of a window that shows: without the margins a toolkit leaves
// transparent around a menu or a window for a compositing manager to put a
// shadow in (_GTK_FRAME_EXTENTS).
std::optional<WindowGeometry> ShownGeometryOf(unsigned long window);
// The running window manager's name (the _NET_WM_NAME of the window the
// root's _NET_SUPPORTING_WM_CHECK names), or empty on a bare X server.
std::string WindowManagerName();
unsigned long ScreenRoot();
int RootDepth();
unsigned long RootVisual();
// A window property of 32-bit items (CARDINAL, WINDOW, ATOM), or nothing.
std::vector<unsigned long> CardinalProperty(unsigned long window, const std::string& name);
// The names of the atoms in a property of type ATOM (_NET_WM_STATE).
std::vector<std::string> AtomNamesOf(unsigned long window, const std::string& name);
// Moves a top-level window (its frame, under a window manager) so that its
// own top-left corner lands at (x, y), and waits until it is there.
bool MoveWindow(unsigned long window, int x, int y, std::chrono::milliseconds timeout = kStepBound);
// The window's child windows, bottom to top.
std::vector<unsigned long> ChildrenOf(unsigned long window);
// 0xRRGGBB of the screen at (x, y) of the root window.
std::uint32_t PixelAt(int x, int y);
// 0xRRGGBB of a screen area, row by row, read in one request; empty when the
// area is not on the screen.
std::vector<std::uint32_t> PixelsOf(int x, int y, int width, int height);
// 0xRRGGBB of what `window` itself holds, row by row, whether or not the
// screen shows it yet (a compositing manager puts it there later); empty
// when the window cannot be read.
std::vector<std::uint32_t> PixelsOfWindow(unsigned long window);
// Whether the screen comes to show what `window` holds within `timeout`: at
// once without a compositing manager, a little later with one.
bool ScreenShowsWindow(unsigned long window, std::chrono::milliseconds timeout);
// Tells from what a window holds (0xRRGGBB, row by row) that a look is
// there which only its owner's painting makes.
using PaintedLook = std::function<bool(const std::vector<std::uint32_t>& held)>;
// What `window` holds once it is drawn and the screen shows it, or empty
// when that does not come within `timeout`. Drawn: `painted` holds for its
// pixels, and after that `frameEnded` tells that its owner has left the
// frame that painted them (an answered ping: a toolkit takes no events
// while it paints a frame, so what that frame painted is whole). Shown: the
// screen holds the same pixels wherever the window is opaque. Without
// `painted` what the window holds counts as drawn, as while a playback
// holds the owner's loop. Drawn says nothing of paints still to come, such
// as the steps of a theme's timed transitions.
std::vector<std::uint32_t> DrawnPixels(unsigned long window, std::chrono::milliseconds timeout,
                                       const PaintedLook& painted = {},
                                       const std::function<bool()>& frameEnded = {});
// The colour most of `pixels` have (a menu's or a window's background); 0
// for none.
std::uint32_t MostCommonColour(const std::vector<std::uint32_t>& pixels);
// The area's pixels once a round trip to their owner (`roundTrip`: a ping
// answered, true) leaves them as they were: what the owner had to paint for
// the events before is painted. Empty, said on standard error, when that
// does not come within `timeout`. Timed animations go on painting; the
// viewer's sessions run with them switched off.
std::vector<std::uint32_t> SettledPixels(int x, int y, int width, int height,
                                         const std::function<bool()>& roundTrip,
                                         std::chrono::milliseconds timeout = kStepBound);
// Mutter 43 on a loaded machine now and then stops putting a window's
// picture on the screen for longer than any bound, while the window holds
// it. A wait that saw just that says so with this line on standard error,
// through HeldBack(), so that the test runner can tell that fault from any
// other (scripts/run-tests.sh); false, for the caller to return.
inline constexpr const char* kHeldBackMarker = "held back by the compositing manager:";
bool HeldBack(const std::string& step, std::chrono::milliseconds bound);
// Whether a compositing manager of the kind that fault is known in (mutter)
// puts the windows on the screen.
bool MutterComposites();
// Whether the window manager, where one runs, answers within `timeout` a
// request sent now (_NET_REQUEST_FRAME_EXTENTS on a window of the helper's
// own): it has handled what it was asked before, such as a client's move.
bool WindowManagerAnswers(std::chrono::milliseconds timeout = kStepBound);
// Raises `window` the way the desktop does it (activating it where a window
// manager runs), without waiting for the focus: for a window that may have
// it already.
int Raise(unsigned long window);
// Makes `text` (UTF-8) the clipboard's content, through xclip.
bool SetClipboard(const std::string& text);
// The text of a selection ("PRIMARY", "CLIPBOARD") as its owner gives it,
// through xclip; empty when no one owns it.
std::string SelectionText(const std::string& selection);
// Saves the screen (or a part) as a PNG through ImageMagick's import.
bool SaveScreenshot(const std::string& path, unsigned long window = 0);

} // namespace testsupport
