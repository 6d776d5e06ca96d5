#include "video/VideoPlayback.h"

#include "CompatLibrarySettings.h"
#include "trace/TraceCallSite.h"
#include "video/CifFrame.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>

namespace {

constexpr Uint32 kVideoModeFlags = SDL_HWSURFACE | SDL_RESIZABLE | SDL_ANYFORMAT | SDL_DOUBLEBUF;
static_assert(kVideoModeFlags == 0x50000011);

constexpr Uint32 kFrameWaitMs = 40;

bool VideoIsUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

unsigned char* AllocatePlane(std::size_t size, unsigned char fill) {
    auto* plane = static_cast<unsigned char*>(std::malloc(size));
    if (plane != nullptr)
        std::memset(plane, fill, size);
    return plane;
}

// Reads the file's planes. A short read is the end of the file or a read
// error; the error's number is kept, as the calls after it may change errno.
class PlaneReader {
  public:
    explicit PlaneReader(std::FILE* source) : file(source) {}

    std::size_t Read(unsigned char* plane, std::size_t bytes) {
        errno = 0;
        const std::size_t read = std::fread(plane, 1, bytes, file);
        if (read < bytes && error == 0 && std::ferror(file) != 0)
            error = errno != 0 ? errno : EIO;
        return read;
    }

    bool Failed() const { return error != 0; }
    int Error() const { return error; }

  private:
    std::FILE* file;
    int error = 0;
};

// A short chroma read leaves the previous frame's bytes in the rest of its
// plane, and in the plane after it, which the file has nothing more for.
void ReadChromaPlanes(PlaneReader& reader, unsigned char* chromaU, unsigned char* chromaV) {
    if (reader.Read(chromaU, cif::kChromaBytes) == cif::kChromaBytes)
        reader.Read(chromaV, cif::kChromaBytes);
}

// Overlays from an XVideo adaptor may pad their rows; only a plane whose
// pitch equals its width can take one block copy.
void CopyPlane(const unsigned char* source, int width, int height, Uint8* target, Uint16 pitch) {
    const auto rowBytes = static_cast<std::size_t>(width);
    if (pitch == width) {
        std::memcpy(target, source, rowBytes * static_cast<std::size_t>(height));
        return;
    }
    const std::size_t copied = pitch < width ? pitch : rowBytes;
    for (int row = 0; row < height; ++row)
        std::memcpy(target + static_cast<std::size_t>(row) * pitch, source + row * rowBytes,
                    copied);
}

} // namespace

bool CVideoPlayback::InitVideo(std::uintptr_t hostWindow) {
    // putenv keeps the pointer it is given, so the entry needs static storage.
    static char sdl_var[64];
    std::sprintf(sdl_var, "SDL_WINDOWID=0x%" PRIxPTR, hostWindow);
    SDL_putenv(sdl_var);
    // Only the driver of the host's window system draws into the host; left
    // to choose, SDL takes the next one it has when that one cannot connect
    // (or the one SDL_VIDEODRIVER names), down to a terminal's text art.
    static char driver_var[] = "SDL_VIDEODRIVER=" QUORVEL_SDL_VIDEO_DRIVER;
    SDL_putenv(driver_var);
    std::atexit(SDL_Quit);
    MatchTheClassicLibrary();

    pScreen = SDL_SetVideoMode(cif::kWidth, cif::kHeight, 0, kVideoModeFlags);
    if (pScreen == nullptr) {
        QTRACE("error SDL SetVideoMode! - %s", SDL_GetError());
        return false;
    }
    return HostDriverChosen() && CreateOverlay();
}

// A library that does not take SDL_VIDEODRIVER's word would draw elsewhere:
// its video is shut down again, and nothing is drawn at all.
bool CVideoPlayback::HostDriverChosen() {
    char name[32] = "";
    if (SDL_VideoDriverName(name, sizeof name) != nullptr &&
        std::strcmp(name, QUORVEL_SDL_VIDEO_DRIVER) == 0)
        return true;
    QTRACE("error SDL VideoDriverName! - %s, not " QUORVEL_SDL_VIDEO_DRIVER, name);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    pScreen = nullptr;
    return false;
}

bool CVideoPlayback::CreateOverlay() {
    pOverlay = SDL_CreateYUVOverlay(cif::kWidth, cif::kHeight, SDL_YV12_OVERLAY, pScreen);
    if (pOverlay == nullptr) {
        QTRACE("error SDL CreateYUVOverlay! - %s", SDL_GetError());
        return false;
    }
    overlayReleased = false;
    QTRACE("pitches:%d, %d, %d\n", static_cast<int>(pOverlay->pitches[0]),
           static_cast<int>(pOverlay->pitches[1]), static_cast<int>(pOverlay->pitches[2]));
    return true;
}

void CVideoPlayback::PollSDLEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        QTRACE(L"========SDL VIDEORESIZE EVENT START");
        if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_QUIT)
            SDL_Quit();
    }
}

void CVideoPlayback::PlayYUVFile(const char* fileName) {
    if (!VideoReadyFor(fileName))
        return;

    FrameBuffers buffers{};
    if (!AllocateFrameBuffers(buffers)) {
        QTRACE("out of memory, file not played! - %s\n", fileName);
        return;
    }

    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        QTRACE("open file error! - %s\n", fileName);
        std::exit(1);
    }

    dstRect = SDL_Rect{0, 0, cif::kWidth, cif::kHeight};
    PollSDLEvents();

    // The pump may have shut SDL down; the surface and overlay are gone then.
    const bool videoUp = VideoIsUp();
    if (videoUp)
        PlayFrames(file, fileName, buffers);
    else
        QTRACE("SDL shut down, playback stopped! - %s\n", fileName);

    std::fclose(file);
    FreeFrameBuffers(buffers);
    if (videoUp)
        ReleaseVideo();
}

bool CVideoPlayback::VideoReadyFor(const char* fileName) {
    if (pScreen == nullptr || (pOverlay == nullptr && !overlayReleased)) {
        QTRACE("no video output, file not played! - %s\n", fileName);
        return false;
    }
    if (!VideoIsUp()) {
        QTRACE("SDL shut down, file not played! - %s\n", fileName);
        return false;
    }
    return !overlayReleased || CreateOverlay();
}

bool CVideoPlayback::AllocateFrameBuffers(FrameBuffers& buffers) {
    buffers.luma = AllocatePlane(cif::kLumaBytes, cif::kBlackLuma);
    if (buffers.luma != nullptr)
        buffers.chromaU = AllocatePlane(cif::kChromaBytes, cif::kNeutralChroma);
    if (buffers.chromaU != nullptr)
        buffers.chromaV = AllocatePlane(cif::kChromaBytes, cif::kNeutralChroma);
    if (buffers.chromaV != nullptr)
        return true;
    FreeFrameBuffers(buffers);
    return false;
}

void CVideoPlayback::FreeFrameBuffers(FrameBuffers& buffers) {
    std::free(buffers.luma);
    std::free(buffers.chromaU);
    std::free(buffers.chromaV);
    buffers = FrameBuffers{};
}

// A read error ends the playback as the end of the file does, after the frame
// it hit shows what was read of it; unlike the end, it is reported.
void CVideoPlayback::PlayFrames(std::FILE* file, const char* fileName,
                                const FrameBuffers& buffers) {
    PlaneReader reader(file);
    while (!reader.Failed() && reader.Read(buffers.luma, cif::kLumaBytes) > 0) {
        SDL_LockSurface(pScreen);
        const bool overlayLocked = SDL_LockYUVOverlay(pOverlay) == 0;
        if (!reader.Failed())
            ReadChromaPlanes(reader, buffers.chromaU, buffers.chromaV);
        if (overlayLocked) {
            CopyPlanesToOverlay(buffers);
            SDL_UnlockYUVOverlay(pOverlay);
        }
        SDL_UnlockSurface(pScreen);
        if (overlayLocked)
            SDL_DisplayYUVOverlay(pOverlay, &dstRect);
        SDL_Delay(kFrameWaitMs);
    }
    if (reader.Failed())
        QTRACE("read file error! - %s (%s)\n", fileName, std::strerror(reader.Error()));
}

void CVideoPlayback::CopyPlanesToOverlay(const FrameBuffers& buffers) {
    CopyPlane(buffers.luma, cif::kWidth, cif::kHeight, pOverlay->pixels[cif::kOverlayPlaneY],
              pOverlay->pitches[cif::kOverlayPlaneY]);
    CopyPlane(buffers.chromaV, cif::kChromaWidth, cif::kChromaHeight,
              pOverlay->pixels[cif::kOverlayPlaneV], pOverlay->pitches[cif::kOverlayPlaneV]);
    CopyPlane(buffers.chromaU, cif::kChromaWidth, cif::kChromaHeight,
              pOverlay->pixels[cif::kOverlayPlaneU], pOverlay->pitches[cif::kOverlayPlaneU]);
}

// SDL owns its display surface; handing it back is harmless while video is up.
void CVideoPlayback::ReleaseVideo() {
    SDL_FreeYUVOverlay(pOverlay);
    overlayReleased = true;
    SDL_FreeSurface(pScreen);
}
