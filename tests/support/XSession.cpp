#include "XSession.h"

#include "XProperties.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <thread>
#include <unistd.h>

namespace testsupport {
namespace {

// "what 0x…", for a step's name.
std::string Window0x(const char* what, unsigned long window) {
    char text[128];
    std::snprintf(text, sizeof text, "%s 0x%lx", what, window);
    return text;
}

// Windows of other processes come and go between two requests; a request
// on a window that has gone fails, and its caller sees that in the result.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

Display* Connection() {
    static Display* display = [] {
        XSetErrorHandler(IgnoreXError);
        return XOpenDisplay(nullptr);
    }();
    return display;
}

Window Search(Display* display, Window window, const std::string& name) {
    if (TitleOf(display, window) == name) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state == IsViewable)
            return window;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = Search(display, children[i], name);
    if (children)
        XFree(children);
    return found;
}

} // namespace

int Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    Process process(argv);
    const int status = process.Started() ? process.Wait(kStepBound).value_or(-1) : -1;
    // Callers of keys and clicks go on regardless; a failing test then says
    // why.
    if (status != 0) {
        std::string command;
        for (const std::string& arg : argv)
            command += " " + arg;
        std::fprintf(stderr, "xdotool failed (%d):%s\n", status, command.c_str());
    }
    return status;
}

int Key(const std::string& keys) {
    return Xdotool({"key", "--clearmodifiers", keys});
}

bool GaveUp(const std::string& step, std::chrono::milliseconds bound) {
    std::fprintf(stderr, "gave up: %s (bound %lld ms)\n", step.c_str(),
                 static_cast<long long>(bound.count()));
    return false;
}

bool Focus(unsigned long window, std::chrono::milliseconds timeout) {
    WindowWatch watch;
    watch.Follow(window);
    // _NET_ACTIVE_WINDOW where a window manager keeps track of the active
    // window; it would take a focus set behind its back away again.
    const bool managed = !WindowManagerName().empty();
    Xdotool({managed ? "windowactivate" : "windowfocus", std::to_string(window)});
    if (watch.WaitForFocus(window, timeout))
        return true;
    // Callers may go on regardless; a failing test then says why.
    char step[64];
    std::snprintf(step, sizeof step, "window 0x%lx taking the focus", window);
    return GaveUp(step, timeout);
}

int KillClientOf(unsigned long window) {
    return Xdotool({"windowkill", std::to_string(window)});
}

int ClickAt(int x, int y, int button) {
    if (int status = Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); status != 0)
        return status;
    return Xdotool({"click", std::to_string(button)});
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
               const std::function<void()>& pump) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (pump)
            pump();
        std::this_thread::sleep_for(5ms);
    }
}

unsigned long FindWindowByName(const std::string& name, std::chrono::milliseconds timeout) {
    Display* display = Connection();
    if (!display)
        return 0;
    const Window root = DefaultRootWindow(display);
    Window found = Search(display, root, name);
    if (found != 0 || timeout <= 0ms)
        return found;
    WindowWatch watch;
    watch.Until(
        [&] {
            found = Search(display, root, name);
            return found != 0;
        },
        timeout);
    if (found == 0)
        GaveUp("a window named \"" + name + "\" on the screen", timeout);
    return found;
}

bool WaitForNoWindowNamed(const std::string& name, std::chrono::milliseconds timeout) {
    Display* display = Connection();
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    WindowWatch watch;
    return watch.Until([&] { return Search(display, root, name) == 0; }, timeout) ||
           GaveUp("no window named \"" + name + "\" left on the screen", timeout);
}

std::optional<WindowGeometry> GeometryOf(unsigned long window) {
    Display* display = Connection();
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(display, window, &attributes))
        return std::nullopt;
    WindowGeometry geometry;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &geometry.x,
                          &geometry.y, &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    geometry.depth = attributes.depth;
    geometry.visual = XVisualIDFromVisual(attributes.visual);
    geometry.viewable = attributes.map_state == IsViewable;
    return geometry;
}

std::optional<WindowGeometry> ShownGeometryOf(unsigned long window) {
    auto geometry = GeometryOf(window);
    const auto extents = CardinalProperty(window, "_GTK_FRAME_EXTENTS");
    if (geometry && extents.size() == 4) {
        const int left = static_cast<int>(extents[0]);
        const int right = static_cast<int>(extents[1]);
        const int top = static_cast<int>(extents[2]);
        const int bottom = static_cast<int>(extents[3]);
        geometry->x += left;
        geometry->y += top;
        geometry->width -= left + right;
        geometry->height -= top + bottom;
    }
    return geometry;
}

std::string WindowManagerName() {
    Display* display = Connection();
    if (!display)
        return {};
    const auto check = CardinalProperty(DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK");
    return check.size() == 1 ? TitleOf(display, check[0]) : std::string();
}

unsigned long ScreenRoot() {
    Display* display = Connection();
    return display ? DefaultRootWindow(display) : 0;
}

int RootDepth() {
    Display* display = Connection();
    return display ? DefaultDepth(display, DefaultScreen(display)) : 0;
}

unsigned long RootVisual() {
    Display* display = Connection();
    return display ? XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display))) : 0;
}

std::vector<unsigned long> CardinalProperty(unsigned long window, const std::string& name) {
    Display* display = Connection();
    return display ? Property32(display, window, name) : std::vector<unsigned long>{};
}

std::vector<std::string> AtomNamesOf(unsigned long window, const std::string& name) {
    Display* display = Connection();
    std::vector<std::string> names;
    for (unsigned long atom : CardinalProperty(window, name))
        if (char* text = XGetAtomName(display, atom)) {
            names.emplace_back(text);
            XFree(text);
        }
    return names;
}

bool MoveWindow(unsigned long window, int x, int y, std::chrono::milliseconds timeout) {
    WindowWatch watch;
    watch.Follow(window);
    const auto before = GeometryOf(window);
    if (!before)
        return false;
    const auto at = [&](int wantedX, int wantedY) {
        return [&, wantedX, wantedY] {
            const auto g = GeometryOf(window);
            return g && g->x == wantedX && g->y == wantedY;
        };
    };
    if (at(x, y)())
        return true;
    const auto moved = [&] {
        const auto g = GeometryOf(window);
        return g && (g->x != before->x || g->y != before->y);
    };
    Xdotool({"windowmove", std::to_string(window), std::to_string(x), std::to_string(y)});
    if (!watch.Until(moved, timeout))
        return GaveUp(Window0x("a move of window", window), timeout);
    if (at(x, y)())
        return true;
    // A window manager may have put its frame, not the window, there.
    const auto after = GeometryOf(window);
    if (!after)
        return false;
    Xdotool({"windowmove", std::to_string(window), std::to_string(2 * x - after->x),
             std::to_string(2 * y - after->y)});
    return watch.Until(at(x, y), timeout) ||
           GaveUp(Window0x("the frame's move of window", window), timeout);
}

std::vector<unsigned long> ChildrenOf(unsigned long window) {
    Display* display = Connection();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<unsigned long> result;
    if (!display || !XQueryTree(display, window, &root, &parent, &children, &count))
        return result;
    result.assign(children, children + count);
    if (children)
        XFree(children);
    return result;
}

std::uint32_t PixelAt(int x, int y) {
    Display* display = Connection();
    if (!display)
        return 0;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

namespace {

// The pixel values of an area of `drawable`, row by row, read in one
// request.
std::vector<std::uint32_t> ImageValues(unsigned long drawable, int x, int y, int width,
                                       int height) {
    Display* display = Connection();
    std::vector<std::uint32_t> pixels;
    if (!display || drawable == 0 || width <= 0 || height <= 0)
        return pixels;
    XImage* image = XGetImage(display, drawable, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)));
    XDestroyImage(image);
    return pixels;
}

namespace {

// One channel of a TrueColor pixel value, at 8 bits.
std::uint32_t Channel8(unsigned long value, unsigned long mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint32_t>((((value & mask) >> shift) * 255 + top / 2) / top);
}

} // namespace

// `values` read from `drawable` as 0xRRGGBB, by the masks of its visual: a
// screen of another depth than 24 (15, 16, 30 bits) keeps other ones.
void ToRgb(std::vector<std::uint32_t>& values, unsigned long drawable) {
    Display* display = Connection();
    XWindowAttributes attributes;
    const Visual* visual = display && XGetWindowAttributes(display, drawable, &attributes)
                               ? attributes.visual
                               : nullptr;
    if (visual && visual->c_class == TrueColor &&
        (visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
         visual->blue_mask != 0xFF)) {
        for (std::uint32_t& p : values)
            p = (Channel8(p, visual->red_mask) << 16) | (Channel8(p, visual->green_mask) << 8) |
                Channel8(p, visual->blue_mask);
        return;
    }
    for (std::uint32_t& p : values)
        p &= 0xFFFFFF;
}

std::vector<std::uint32_t> ImagePixels(unsigned long drawable, int x, int y, int width,
                                       int height) {
    auto pixels = ImageValues(drawable, x, y, width, height);
    ToRgb(pixels, drawable);
    return pixels;
}

// What `window` holds as 0xRRGGBB, and whether the screen shows the same
// wherever it is opaque (all of it without an alpha channel; a toolkit's
// shadows and rounded corners are blended with what lies behind) and on the
// screen.
bool ScreenShowsHeld(unsigned long window, std::vector<std::uint32_t>& held) {
    Display* display = Connection();
    const auto geometry = GeometryOf(window);
    if (!display || !geometry)
        return false;
    const auto values = ImageValues(window, 0, 0, geometry->width, geometry->height);
    if (values.empty())
        return false;
    held = values;
    ToRgb(held, window);
    const int screen = DefaultScreen(display);
    const int left = std::max(0, -geometry->x);
    const int top = std::max(0, -geometry->y);
    const int right = std::min(geometry->width, DisplayWidth(display, screen) - geometry->x);
    const int bottom = std::min(geometry->height, DisplayHeight(display, screen) - geometry->y);
    const auto shown = PixelsOf(geometry->x + left, geometry->y + top, right - left, bottom - top);
    const bool alpha = geometry->depth == 32;
    bool same = right <= left || bottom <= top || !shown.empty();
    for (int y = 0; y < geometry->height; ++y)
        for (int x = 0; x < geometry->width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * geometry->width + x;
            const std::uint32_t pixel = held[at];
            const bool compared = x >= left && x < right && y >= top && y < bottom &&
                                  (!alpha || (values[at] >> 24) == 0xFF) && !shown.empty();
            same =
                same &&
                (!compared ||
                 pixel == shown[static_cast<std::size_t>(y - top) * (right - left) + (x - left)]);
        }
    return same;
}

} // namespace

std::vector<std::uint32_t> PixelsOf(int x, int y, int width, int height) {
    Display* display = Connection();
    return display ? ImagePixels(DefaultRootWindow(display), x, y, width, height)
                   : std::vector<std::uint32_t>{};
}

std::vector<std::uint32_t> PixelsOfWindow(unsigned long window) {
    Display* display = Connection();
    XWindowAttributes attributes;
    if (!display || window == 0 || !XGetWindowAttributes(display, window, &attributes))
        return {};
    return ImagePixels(window, 0, 0, attributes.width, attributes.height);
}

std::vector<std::uint32_t> DrawnPixels(unsigned long window, std::chrono::milliseconds timeout,
                                       const PaintedLook& painted,
                                       const std::function<bool()>& frameEnded) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
    };
    std::vector<std::uint32_t> held;
    if (painted && !WaitUntil(
                       [&] {
                           held = PixelsOfWindow(window);
                           return !held.empty() && painted(held);
                       },
                       timeout)) {
        GaveUp(Window0x("the look painted in window", window), timeout);
        return {};
    }
    // Asked only once the look is there: the frame that painted it began
    // before, and the answer comes after its end.
    if (frameEnded && !frameEnded()) {
        GaveUp(Window0x("an answer after the paint of window", window), timeout);
        return {};
    }
    const auto bound = left();
    if (WaitUntil([&] { return ScreenShowsHeld(window, held); }, bound))
        return held;
    const std::string step = Window0x("the screen showing what it holds: window", window);
    if (MutterComposites())
        HeldBack(step, bound);
    else
        GaveUp(step, bound);
    return {};
}

bool ScreenShowsWindow(unsigned long window, std::chrono::milliseconds timeout) {
    return !DrawnPixels(window, timeout).empty();
}

std::vector<std::uint32_t> SettledPixels(int x, int y, int width, int height,
                                         const std::function<bool()>& roundTrip,
                                         std::chrono::milliseconds timeout) {
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after = PixelsOf(x, y, width, height);
    if (WaitUntil(
            [&] {
                before = std::move(after);
                if (!roundTrip())
                    return false;
                after = PixelsOf(x, y, width, height);
                return !after.empty() && after == before;
            },
            timeout))
        return after;
    char step[96];
    std::snprintf(step, sizeof step, "the %dx%d area at %d,%d keeping still over a round trip",
                  width, height, x, y);
    GaveUp(step, timeout);
    return {};
}

bool HeldBack(const std::string& step, std::chrono::milliseconds bound) {
    std::fprintf(stderr, "%s %s (bound %lld ms)\n", kHeldBackMarker, step.c_str(),
                 static_cast<long long>(bound.count()));
    return false;
}

bool MutterComposites() {
    Display* display = Connection();
    if (!display)
        return false;
    char selection[32];
    std::snprintf(selection, sizeof selection, "_NET_WM_CM_S%d", DefaultScreen(display));
    std::string name = WindowManagerName();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("mutter") != std::string::npos &&
           XGetSelectionOwner(display, XInternAtom(display, selection, False)) != None;
}

bool WindowManagerAnswers(std::chrono::milliseconds timeout) {
    Display* display = Connection();
    if (!display)
        return false;
    if (WindowManagerName().empty())
        return true;
    const Window root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    const Window probe = XCreateWindow(display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWEventMask, &attributes);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    const bool answered = WaitUntil(
        [&] {
            XEvent event;
            while (XCheckWindowEvent(display, probe, PropertyChangeMask, &event))
                if (event.xproperty.atom == extents)
                    return true;
            return false;
        },
        timeout);
    XDestroyWindow(display, probe);
    XFlush(display);
    return answered || GaveUp("the window manager answering a request", timeout);
}

int Raise(unsigned long window) {
    const bool managed = !WindowManagerName().empty();
    return Xdotool({managed ? "windowactivate" : "windowraise", std::to_string(window)});
}

bool SetClipboard(const std::string& text) {
    // xclip stays behind to serve the selection until another owner takes it
    // or the X server goes; it reads the text from a file.
    char path[] = "/tmp/quorvel-clip-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    Process xclip({"xclip", "-selection", "clipboard", "-target", "UTF8_STRING", "-i", path});
    const bool served = written && xclip.Started() && xclip.Wait(kStepBound).value_or(-1) == 0;
    unlink(path);
    return served;
}

std::string SelectionText(const std::string& selection) {
    Process::Options options;
    options.captureOutput = true;
    options.stderrPath = "/dev/null"; // its complaint when no one owns the selection
    Process xclip({"xclip", "-o", "-selection", selection, "-target", "UTF8_STRING"}, options);
    if (!xclip.Started() || xclip.Wait(kStepBound).value_or(-1) != 0)
        return {};
    return xclip.Output();
}

bool SaveScreenshot(const std::string& path, unsigned long window) {
    Process import(
        {"import", "-window", window ? std::to_string(window) : std::string("root"), path});
    return import.Started() && import.Wait(kStepBound).value_or(-1) == 0;
}

std::uint32_t MostCommonColour(const std::vector<std::uint32_t>& pixels) {
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : pixels)
        ++counts[p];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto& a, auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

} // namespace testsupport
