// The Windows viewer's frames timed, for the benchmark under Wine. SDL is
// linked into the executable, where no preloaded library reaches it, so the
// two calls that show and pace a frame are wrapped at link time
// (-Wl,--wrap) in a build of the viewer of its own, quorvel-probed.exe. Each
// call appends one line to the file that QUORVEL_FRAME_PROBE names (a
// Windows path), in the form quorvel-frame-probe writes on Linux:
//   <function> <start ms> <end ms> <process CPU ms at the end>
// Without the variable the calls are only passed on.
#include <SDL.h>

#include <windows.h>

#include <cstdio>
#include <cstring>

extern "C" {
int __real_SDL_DisplayYUVOverlay(SDL_Overlay* overlay, SDL_Rect* dstrect);
void __real_SDL_Delay(Uint32 ms);
}

namespace {

double NowMs() {
    static const double ticksPerMs = [] {
        LARGE_INTEGER frequency{};
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1e3;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / ticksPerMs;
}

double CpuMs() {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto hundredNs = [](const FILETIME& time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                                   time.dwLowDateTime);
    };
    return (hundredNs(kernel) + hundredNs(user)) / 1e4;
}

HANDLE Log() {
    static const HANDLE file = [] {
        wchar_t path[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(L"QUORVEL_FRAME_PROBE", path, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return INVALID_HANDLE_VALUE;
        return CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }();
    return file;
}

// Lines wait here and are written inside a wait (or when the buffer is
// full), so the probe's own writes do not count as a frame's work. Both
// calls come from the viewer's one playback thread.
char g_pending[1 << 16];
std::size_t g_pendingBytes = 0;

void Flush() {
    DWORD written = 0;
    if (g_pendingBytes > 0 && Log() != INVALID_HANDLE_VALUE)
        WriteFile(Log(), g_pending, static_cast<DWORD>(g_pendingBytes), &written, nullptr);
    g_pendingBytes = 0;
}

struct FlushAtExit {
    ~FlushAtExit() { Flush(); }
} g_flushAtExit;

void Record(const char* function, double startMs, double endMs) {
    char line[128];
    const int length =
        std::snprintf(line, sizeof line, "%s %.4f %.4f %.4f\n", function, startMs, endMs, CpuMs());
    if (length <= 0)
        return;
    if (g_pendingBytes + static_cast<std::size_t>(length) > sizeof g_pending)
        Flush();
    std::memcpy(g_pending + g_pendingBytes, line, static_cast<std::size_t>(length));
    g_pendingBytes += static_cast<std::size_t>(length);
}

} // namespace

extern "C" {

int __wrap_SDL_DisplayYUVOverlay(SDL_Overlay* overlay, SDL_Rect* dstrect) {
    const double start = NowMs();
    const int result = __real_SDL_DisplayYUVOverlay(overlay, dstrect);
    Record("SDL_DisplayYUVOverlay", start, NowMs());
    return result;
}

void __wrap_SDL_Delay(Uint32 ms) {
    const double start = NowMs();
    Flush();
    __real_SDL_Delay(ms);
    Record("SDL_Delay", start, NowMs());
}

} // extern "C"
