#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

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

std::string NameOf(Display* display, Window window) {
    std::string name;
    XTextProperty property;
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    if (XGetTextProperty(display, window, &property, netName) && property.value) {
        name.assign(reinterpret_cast<char*>(property.value), property.nitems);
        XFree(property.value);
        return name;
    }
    if (XGetWMName(display, window, &property) && property.value) {
        name.assign(reinterpret_cast<char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

Window Search(Display* display, Window window, const std::string& name) {
    if (NameOf(display, window) == name) {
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

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                 const std::string& stderrPath) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    for (const std::string& entry : extraEnv) {
        const std::string name = entry.substr(0, entry.find('=')) + "=";
        std::erase_if(envStrings, [&](const std::string& e) { return e.starts_with(name); });
        if (entry.find('=') != std::string::npos)
            envStrings.push_back(entry);
    }
    std::vector<char*> env;
    for (std::string& entry : envStrings)
        env.push_back(entry.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stderrPath.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
}

Process::~Process() {
    if (pid_ > 0 && !status_) {
        Kill();
        Wait(2000ms);
    }
}

std::optional<int> Process::Wait(std::chrono::milliseconds timeout) {
    if (status_ || pid_ <= 0)
        return status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
            return status_;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(5ms);
    }
}

void Process::Kill() {
    Signal(SIGKILL);
}

void Process::Signal(int signalNumber) {
    if (pid_ > 0 && !status_)
        kill(pid_, signalNumber);
}

int Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    Process process(argv);
    if (!process.Started())
        return -1;
    return process.Wait(10s).value_or(-1);
}

int Key(const std::string& keys) {
    return Xdotool({"key", "--clearmodifiers", keys});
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
    Window found = 0;
    WaitUntil(
        [&] {
            found = Search(display, DefaultRootWindow(display), name);
            return found != 0;
        },
        timeout);
    return found;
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
    return check.size() == 1 ? NameOf(display, check[0]) : std::string();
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
    std::vector<unsigned long> items;
    if (!display)
        return items;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, name.c_str(), False);
    if (XGetWindowProperty(display, window, property, 0, 1L << 24, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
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

std::vector<std::uint32_t> PixelsOf(int x, int y, int width, int height) {
    Display* display = Connection();
    std::vector<std::uint32_t> pixels;
    if (!display || width <= 0 || height <= 0)
        return pixels;
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

std::vector<std::uint32_t> SettledPixels(int x, int y, int width, int height,
                                         std::chrono::milliseconds still,
                                         std::chrono::milliseconds timeout) {
    std::vector<std::uint32_t> last = PixelsOf(x, y, width, height);
    auto stillSince = std::chrono::steady_clock::now();
    WaitUntil(
        [&] {
            auto now = PixelsOf(x, y, width, height);
            if (now != last) {
                last = std::move(now);
                stillSince = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - stillSince >= still;
        },
        timeout);
    return last;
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
    const bool served = written && xclip.Started() && xclip.Wait(10s).value_or(-1) == 0;
    unlink(path);
    return served;
}

bool SaveScreenshot(const std::string& path, unsigned long window) {
    Process import(
        {"import", "-window", window ? std::to_string(window) : std::string("root"), path});
    return import.Started() && import.Wait(20s).value_or(-1) == 0;
}

} // namespace testsupport
