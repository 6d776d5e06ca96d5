// What the playback core did through SDL and the C run-time, seen through
// link-time wraps (-Wl,--wrap=...). Each wrapper records and then calls the
// real function, except the delay, which never sleeps, and the failures a
// test asks for, which the real library cannot be made to produce.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace videotest {

struct ShownFrame {
    std::vector<unsigned char> i420; // overlay planes read back in file order Y, U, V
    SDL_Rect rect;
};

struct Observations {
    std::vector<ShownFrame> frames;
    std::vector<Uint32> waits;
    std::vector<Uint8> polledTypes; // type of each event SDL_PollEvent handed out
    int emptyPolls = 0;
    int quitCalls = 0;
    int overlayLocks = 0;
    int overlayFreesAfterQuit = 0;
    int surfaceFrees = 0;
    int surfaceFreesAfterQuit = 0;
    // Runs right after each real display, while the frame is on screen.
    std::function<void()> afterDisplay;
};

Observations& Seen();
void ResetObservations();

// The n-th overlay lock (counting from 0 after the reset) reports failure.
void FailOverlayLock(int lockIndex);
// The next overlays cannot be created, as on a screen SDL has no YUV
// conversion for.
void FailOverlayCreation();
// The video driver's name is given as `name` (a library that took a driver
// other than the one SDL_VIDEODRIVER names).
void ReportVideoDriver(const char* name);
// The n-th frame-buffer allocation (counting from 0 after the reset) fails.
void FailBufferAllocation(int allocationIndex);
// Reads of frame planes deliver the file's first `bytes` bytes, then fail
// with EIO, as a failing disk does part-way through a file.
void FailReadsAfter(std::size_t bytes);
// Frame buffers asked for since the reset, and those not yet freed.
int FrameBufferAllocations();
int LiveFrameBuffers();

// Overlays created and not yet freed; frees them for the test's clean-up.
int LiveOverlays();
void FreeLiveOverlays();

} // namespace videotest
