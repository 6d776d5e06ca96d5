#include "SdlObserver.h"

#include "video/CifFrame.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

extern "C" {
void __real_SDL_Delay(Uint32 ms);
int __real_SDL_DisplayYUVOverlay(SDL_Overlay* overlay, SDL_Rect* rect);
int __real_SDL_LockYUVOverlay(SDL_Overlay* overlay);
SDL_Overlay* __real_SDL_CreateYUVOverlay(int width, int height, Uint32 format,
                                         SDL_Surface* display);
void __real_SDL_FreeYUVOverlay(SDL_Overlay* overlay);
char* __real_SDL_VideoDriverName(char* name, int length);
void __real_SDL_FreeSurface(SDL_Surface* surface);
void __real_SDL_Quit();
int __real_SDL_PollEvent(SDL_Event* event);
void* __real_malloc(std::size_t size);
void __real_free(void* block);
std::size_t __real_fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream);
int __real_ferror(std::FILE* stream);
}

namespace videotest {
namespace {

Observations g_seen;
int g_failingLock = -1;
bool g_failOverlayCreation = false;
const char* g_reportedDriver = nullptr;
std::vector<SDL_Overlay*> g_liveOverlays;

// Frame buffers are told apart from other allocations by their sizes; the
// bookkeeping must not allocate itself.
int g_bufferAllocations = 0;
int g_failingAllocation = -1;
std::array<void*, 16> g_liveBuffers{};

// Plane reads deliver this many bytes in all, then fail on their stream.
std::optional<std::size_t> g_readableBytes;
std::FILE* g_failedStream = nullptr;

bool IsFrameBufferSize(std::size_t size) {
    return size == cif::kLumaBytes || size == cif::kChromaBytes;
}

bool VideoIsUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

void AppendPlane(std::vector<unsigned char>& out, const SDL_Overlay* overlay, int plane, int width,
                 int height) {
    for (int row = 0; row < height; ++row) {
        const Uint8* start = overlay->pixels[plane] + row * overlay->pitches[plane];
        out.insert(out.end(), start, start + width);
    }
}

} // namespace

Observations& Seen() {
    return g_seen;
}

void ResetObservations() {
    g_seen = Observations{};
    g_failingLock = -1;
    g_failOverlayCreation = false;
    g_reportedDriver = nullptr;
    g_bufferAllocations = 0;
    g_failingAllocation = -1;
    g_readableBytes.reset();
    g_failedStream = nullptr;
}

void FailReadsAfter(std::size_t bytes) {
    g_readableBytes = bytes;
}

void FailOverlayLock(int lockIndex) {
    g_failingLock = lockIndex;
}

void FailOverlayCreation() {
    g_failOverlayCreation = true;
}

void ReportVideoDriver(const char* name) {
    g_reportedDriver = name;
}
void FailBufferAllocation(int allocationIndex) {
    g_failingAllocation = allocationIndex;
}

int FrameBufferAllocations() {
    return g_bufferAllocations;
}

int LiveFrameBuffers() {
    return static_cast<int>(
        std::count_if(g_liveBuffers.begin(), g_liveBuffers.end(), [](void* p) { return p; }));
}

int LiveOverlays() {
    return static_cast<int>(g_liveOverlays.size());
}

// A software overlay holds no reference to the video device, so the clean-up
// may free it even after SDL has quit.
void FreeLiveOverlays() {
    for (SDL_Overlay* overlay : g_liveOverlays)
        __real_SDL_FreeYUVOverlay(overlay);
    g_liveOverlays.clear();
}

} // namespace videotest

using videotest::g_seen;

extern "C" {

void __wrap_SDL_Delay(Uint32 ms) {
    g_seen.waits.push_back(ms);
}

int __wrap_SDL_DisplayYUVOverlay(SDL_Overlay* overlay, SDL_Rect* rect) {
    videotest::ShownFrame frame{{}, *rect};
    frame.i420.reserve(cif::kFrameBytes);
    videotest::AppendPlane(frame.i420, overlay, cif::kOverlayPlaneY, cif::kWidth, cif::kHeight);
    videotest::AppendPlane(frame.i420, overlay, cif::kOverlayPlaneU, cif::kChromaWidth,
                           cif::kChromaHeight);
    videotest::AppendPlane(frame.i420, overlay, cif::kOverlayPlaneV, cif::kChromaWidth,
                           cif::kChromaHeight);
    g_seen.frames.push_back(std::move(frame));
    const int result = __real_SDL_DisplayYUVOverlay(overlay, rect);
    if (g_seen.afterDisplay)
        g_seen.afterDisplay();
    return result;
}

int __wrap_SDL_LockYUVOverlay(SDL_Overlay* overlay) {
    if (g_seen.overlayLocks++ == videotest::g_failingLock)
        return -1;
    return __real_SDL_LockYUVOverlay(overlay);
}

SDL_Overlay* __wrap_SDL_CreateYUVOverlay(int width, int height, Uint32 format,
                                         SDL_Surface* display) {
    if (videotest::g_failOverlayCreation) {
        SDL_SetError("Couldn't create the overlay");
        return nullptr;
    }
    SDL_Overlay* overlay = __real_SDL_CreateYUVOverlay(width, height, format, display);
    if (overlay != nullptr)
        videotest::g_liveOverlays.push_back(overlay);
    return overlay;
}

char* __wrap_SDL_VideoDriverName(char* name, int length) {
    char* real = __real_SDL_VideoDriverName(name, length);
    if (real == nullptr || videotest::g_reportedDriver == nullptr)
        return real;
    std::snprintf(name, static_cast<std::size_t>(length), "%s", videotest::g_reportedDriver);
    return name;
}

void __wrap_SDL_FreeYUVOverlay(SDL_Overlay* overlay) {
    if (!videotest::VideoIsUp())
        ++g_seen.overlayFreesAfterQuit;
    std::erase(videotest::g_liveOverlays, overlay);
    __real_SDL_FreeYUVOverlay(overlay);
}

// After SDL_Quit the display surface is already freed; counting instead of
// freeing keeps a faulty caller from crashing the whole test run.
void __wrap_SDL_FreeSurface(SDL_Surface* surface) {
    ++g_seen.surfaceFrees;
    if (!videotest::VideoIsUp()) {
        ++g_seen.surfaceFreesAfterQuit;
        return;
    }
    __real_SDL_FreeSurface(surface);
}

void __wrap_SDL_Quit() {
    ++g_seen.quitCalls;
    __real_SDL_Quit();
}

int __wrap_SDL_PollEvent(SDL_Event* event) {
    const int pending = __real_SDL_PollEvent(event);
    if (pending != 0 && event != nullptr)
        g_seen.polledTypes.push_back(event->type);
    else
        ++g_seen.emptyPolls;
    return pending;
}

void* __wrap_malloc(std::size_t size) {
    if (!videotest::IsFrameBufferSize(size))
        return __real_malloc(size);
    if (videotest::g_bufferAllocations++ == videotest::g_failingAllocation)
        return nullptr;
    void* block = __real_malloc(size);
    auto slot =
        std::find(videotest::g_liveBuffers.begin(), videotest::g_liveBuffers.end(), nullptr);
    if (slot != videotest::g_liveBuffers.end())
        *slot = block;
    return block;
}

void __wrap_free(void* block) {
    if (block != nullptr)
        std::replace(videotest::g_liveBuffers.begin(), videotest::g_liveBuffers.end(), block,
                     static_cast<void*>(nullptr));
    __real_free(block);
}

// Plane reads are told apart from others (the test framework's own) by
// their sizes.
std::size_t __wrap_fread(void* buffer, std::size_t size, std::size_t count, std::FILE* stream) {
    using videotest::g_readableBytes;
    if (!g_readableBytes || size != 1 || !videotest::IsFrameBufferSize(count))
        return __real_fread(buffer, size, count, stream);
    const std::size_t allowed = std::min(count, *g_readableBytes);
    const std::size_t read = allowed > 0 ? __real_fread(buffer, 1, allowed, stream) : 0;
    *g_readableBytes -= read;
    if (read < count && read == allowed) {
        videotest::g_failedStream = stream;
        errno = EIO;
    }
    return read;
}

int __wrap_ferror(std::FILE* stream) {
    return stream == videotest::g_failedStream ? 1 : __real_ferror(stream);
}

} // extern "C"
