// The playback core: makes SDL 1.2 draw into a native X window, shows a raw
// CIF I420 file there frame by frame and drains SDL's event queue. It knows
// SDL and the C run-time only, so any window will do; the main dialog derives
// from it and passes its video host control.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>

class CVideoPlayback {
  public:
    CVideoPlayback() = default;
    // The members name SDL's objects; a copy would release them twice.
    CVideoPlayback(const CVideoPlayback&) = delete;
    CVideoPlayback& operator=(const CVideoPlayback&) = delete;

    // Sets SDL_WINDOWID to the window and SDL_VIDEODRIVER to the driver that
    // draws into it, sets the 352x288 video mode there and creates the YV12
    // overlay. True when both the surface and the overlay exist; a failure is
    // traced with SDL's error text, or the driver SDL took instead. The
    // window is an X window id or a Windows handle, which only an integer as
    // wide as a pointer holds on 64-bit Windows.
    bool InitVideo(std::uintptr_t hostWindow);

    // Takes every pending SDL event, traces one line for each, and shuts SDL
    // down on a mouse-button press or a quit event.
    void PollSDLEvents();

    // Shows every frame of the file, one each 40 ms, and releases the overlay
    // at the end; a later playback creates a new one. Declines with a trace
    // line when set-up failed or SDL has been shut down. A file that cannot
    // be opened ends the process with status 1; a read error ends the
    // playback with a trace line naming the file and the error.
    void PlayYUVFile(const char* fileName);

  protected:
    SDL_Surface* pScreen = nullptr;
    SDL_Rect dstRect = {0, 0, 0, 0};
    SDL_Overlay* pOverlay = nullptr;

  private:
    struct FrameBuffers {
        unsigned char* luma;
        unsigned char* chromaU;
        unsigned char* chromaV;
    };

    bool HostDriverChosen();
    bool CreateOverlay();
    bool VideoReadyFor(const char* fileName);
    bool AllocateFrameBuffers(FrameBuffers& buffers);
    static void FreeFrameBuffers(FrameBuffers& buffers);
    void PlayFrames(std::FILE* file, const char* fileName, const FrameBuffers& buffers);
    void CopyPlanesToOverlay(const FrameBuffers& buffers);
    void ReleaseVideo();

    // Set when a playback has released the overlay that pOverlay still names.
    bool overlayReleased = false;
};
