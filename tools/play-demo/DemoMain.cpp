// quorvel-demo: plays a generated moving pattern in a plain X window through
// the playback core, again and again until the window is closed or a key is
// pressed. Window events wait while a pass plays, as they do in the viewer.
#include "MovingPattern.h"

#include "trace/TraceFacility.h"
#include "video/CifFrame.h"
#include "video/VideoPlayback.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

__attribute__((init_priority(QUORVEL_TRACE_INIT_PRIORITY))) trace::TraceFacility g_traceFacility;

constexpr int kFrames = 75; // three seconds at 25 frames per second

// True when the user asked the window to go away since the last look.
bool CloseRequested(Display* display, Window window, Atom deleteWindow) {
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress || event.type == DestroyNotify)
            return true;
        if (event.type == ClientMessage && event.xclient.window == window &&
            static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
            return true;
    }
    return false;
}

} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "quorvel-demo: cannot open the X display\n");
        return 1;
    }

    std::string path = "/tmp/quorvel-demo-XXXXXX.yuv";
    const int fd = mkstemps(path.data(), 4);
    std::FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    const bool written = file != nullptr && demo::WriteMovingPattern(file, kFrames);
    if (file != nullptr)
        std::fclose(file);
    if (!written) {
        std::fprintf(stderr, "quorvel-demo: cannot write %s\n", path.c_str());
        return 1;
    }

    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, cif::kWidth, cif::kHeight,
                            0, BlackPixel(display, screen), BlackPixel(display, screen));
    XStoreName(display, window, "Quorvel demo");
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    XSelectInput(display, window, KeyPressMask | StructureNotifyMask);
    XMapWindow(display, window);
    XSync(display, False);

    CVideoPlayback player;
    // SDL turns SIGINT and SIGTERM into a quit event, which the next pass's
    // event pump acts on by shutting SDL down: then there is nothing to
    // play on any more.
    if (player.InitVideo(window))
        do
            player.PlayYUVFile(path.c_str());
        while (SDL_WasInit(SDL_INIT_VIDEO) != 0 && !CloseRequested(display, window, deleteWindow));

    unlink(path.c_str());
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
