#include "PlaybackRun.h"

#include "DelayProbe.h"
#include "FrameStats.h"

#include "video/CifFrame.h"
#include "video/VideoPlayback.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <vector>

namespace bench {
namespace {

// Work of frame n: from the end of the wait after frame n-1 to the start of
// the wait after frame n (read, copy, display). The first frame has no
// earlier wait and is left out.
std::vector<double> FrameWork(const std::vector<Wait>& waits) {
    std::vector<double> work;
    for (std::size_t n = 1; n < waits.size(); ++n)
        work.push_back(waits[n].startMs - waits[n - 1].endMs);
    return work;
}

double MeanPeriod(const std::vector<Wait>& waits) {
    if (waits.size() < 2)
        return 0;
    return (waits.back().startMs - waits.front().startMs) / static_cast<double>(waits.size() - 1);
}

} // namespace

int PlaybackRun(const char* path, bool sleeps) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return 1;
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, cif::kWidth, cif::kHeight,
                            0, BlackPixel(display, screen), BlackPixel(display, screen));
    XMapWindow(display, window);
    XSync(display, False);

    SetDelaySleeps(sleeps);
    CVideoPlayback playback;
    if (!playback.InitVideo(window))
        return 1;
    playback.PlayYUVFile(path);

    const std::vector<Wait>& waits = Waits();
    std::printf("frames=%zu work_ms=%.4f period_ms=%.4f\n", waits.size(), Median(FrameWork(waits)),
                MeanPeriod(waits));
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}

} // namespace bench
