// quorvel-frame-probe: loaded with LD_PRELOAD into a player that the
// benchmark measures, so the player runs unchanged while the calls that show
// or pace a frame are timed. Each call of a watched function appends one line
// to the file that QUORVEL_FRAME_PROBE names:
//   <function> <start ms> <end ms> <process CPU ms at the end>
// on the monotonic clock, written with a single write. Without the variable
// the probe only passes the calls on.
//
// Watched: SDL_DisplayYUVOverlay and SDL_Delay (SDL 1.2, the viewer), and
// the viewer's video set-up, SDL_SetVideoMode and SDL_CreateYUVOverlay;
// SDL_RenderPresent (SDL 2, ffplay); XShmPutImage and XPutImage (X11 video
// outputs, mpv, which sends the one or the other). The arguments are passed
// through untouched, so they are declared here by their machine types rather
// than through the libraries' headers, which could not all be included in
// one file.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <time.h>
#include <type_traits>
#include <unistd.h>

namespace {

double Ms(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

int LogFd() {
    static const int fd = [] {
        const char* path = std::getenv("QUORVEL_FRAME_PROBE");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

// Lines wait here and are written inside a wait (or when the buffer is full,
// or at exit), so the probe's own writes do not count as a frame's work.
std::mutex g_pendingLock;
char g_pending[1 << 16];
std::size_t g_pendingBytes = 0;

// A write may take part of the lines; a log that takes none drops them.
void FlushLocked() {
    std::size_t written = 0;
    while (written < g_pendingBytes && LogFd() >= 0) {
        const ssize_t n = write(LogFd(), g_pending + written, g_pendingBytes - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    g_pendingBytes = 0;
}

void Flush() {
    const std::lock_guard<std::mutex> hold(g_pendingLock);
    FlushLocked();
}

struct FlushAtExit {
    ~FlushAtExit() { Flush(); }
} g_flushAtExit;

void Record(const char* function, double startMs, double endMs) {
    char line[128];
    const int length = std::snprintf(line, sizeof line, "%s %.4f %.4f %.4f\n", function, startMs,
                                     endMs, Ms(CLOCK_PROCESS_CPUTIME_ID));
    if (length <= 0)
        return;
    const std::lock_guard<std::mutex> hold(g_pendingLock);
    if (g_pendingBytes + static_cast<std::size_t>(length) > sizeof g_pending)
        FlushLocked();
    std::memcpy(g_pending + g_pendingBytes, line, static_cast<std::size_t>(length));
    g_pendingBytes += static_cast<std::size_t>(length);
}

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Calls the real function and records the call.
template <typename Function, typename... Args>
auto Probed(const char* name, Function real, Args... args) {
    const double start = Ms(CLOCK_MONOTONIC);
    if constexpr (std::is_void_v<std::invoke_result_t<Function, Args...>>) {
        real(args...);
        Record(name, start, Ms(CLOCK_MONOTONIC));
    } else {
        const auto result = real(args...);
        Record(name, start, Ms(CLOCK_MONOTONIC));
        return result;
    }
}

// The real function of the hook it is used in, looked up once.
#define REAL(name)                                                                                 \
    []() {                                                                                         \
        static const auto next = Next<decltype(&(name))>(#name);                                   \
        return next;                                                                               \
    }()

} // namespace

extern "C" {

int SDL_DisplayYUVOverlay(void* overlay, void* dstrect) {
    return Probed("SDL_DisplayYUVOverlay", REAL(SDL_DisplayYUVOverlay), overlay, dstrect);
}

void SDL_Delay(unsigned int ms) {
    const auto real = REAL(SDL_Delay);
    const double start = Ms(CLOCK_MONOTONIC);
    Flush();
    real(ms);
    Record("SDL_Delay", start, Ms(CLOCK_MONOTONIC));
}

void* SDL_SetVideoMode(int width, int height, int bitsPerPixel, unsigned int flags) {
    return Probed("SDL_SetVideoMode", REAL(SDL_SetVideoMode), width, height, bitsPerPixel, flags);
}

void* SDL_CreateYUVOverlay(int width, int height, unsigned int format, void* display) {
    return Probed("SDL_CreateYUVOverlay", REAL(SDL_CreateYUVOverlay), width, height, format,
                  display);
}

void SDL_RenderPresent(void* renderer) {
    Probed("SDL_RenderPresent", REAL(SDL_RenderPresent), renderer);
}

int XShmPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX, int srcY,
                 int dstX, int dstY, unsigned int width, unsigned int height, int sendEvent) {
    return Probed("XShmPutImage", REAL(XShmPutImage), display, drawable, gc, image, srcX, srcY,
                  dstX, dstY, width, height, sendEvent);
}

int XPutImage(void* display, unsigned long drawable, void* gc, void* image, int srcX, int srcY,
              int dstX, int dstY, unsigned int width, unsigned int height) {
    return Probed("XPutImage", REAL(XPutImage), display, drawable, gc, image, srcX, srcY, dstX,
                  dstY, width, height);
}

} // extern "C"
