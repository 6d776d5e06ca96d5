#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

Display* Connection() {
    static Display* display = XOpenDisplay(nullptr);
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

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> env;
    for (std::string& entry : envStrings)
        env.push_back(entry.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data()) == 0)
        pid_ = pid;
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
    if (pid_ > 0 && !status_)
        kill(pid_, SIGKILL);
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

int RootDepth() {
    Display* display = Connection();
    return display ? DefaultDepth(display, DefaultScreen(display)) : 0;
}

unsigned long RootVisual() {
    Display* display = Connection();
    return display ? XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display))) : 0;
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

bool SaveScreenshot(const std::string& path, unsigned long window) {
    Process import(
        {"import", "-window", window ? std::to_string(window) : std::string("root"), path});
    return import.Started() && import.Wait(20s).value_or(-1) == 0;
}

} // namespace testsupport
