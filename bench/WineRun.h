// The Windows viewer run under Wine for the benchmark, in a prefix of the
// benchmark's own, driven through its dialog and file dialog the way a user
// drives it: first the shipped quorvel.exe, for its cold start and its
// memory; then quorvel-probed.exe, its frames timed by its link-time probe.
// What all of the prefix's processes cost (the viewer's, the Wine server's
// and Wine's own services') is read from /proc as it plays.
#pragma once

#include "ProgramRun.h"

#include <map>
#include <string>

namespace bench {

// What each process of a prefix has cost since it started.
struct WineProcessCost {
    double cpuMs = 0;
    double peakRssMb = 0;
};
using WineCost = std::map<int, WineProcessCost>; // by process id

// Their peak resident memory, summed.
double PeakRssMb(const WineCost& cost);
// The CPU time the processes of `later` used since `earlier`; a process
// started in between counts whole.
double CpuMsBetween(const WineCost& earlier, const WineCost& later);

struct WineRun {
    // The probed viewer's own process: start to window shown (with Wine's
    // server running), its frames and the probe's CPU times (from Wine's
    // process times).
    ProgramRun viewer;
    // The prefix's processes once its first and its last frame were seen,
    // and when (testsupport::NowMs).
    WineCost atFirstFrame;
    WineCost atLastFrame;
    double firstFrameSeenMs = 0;
    double lastFrameSeenMs = 0;
    // The shipped viewer, started first in a prefix whose server was not
    // running: from its start to its dialog shown.
    double coldStartupMs = 0;
    // Its peak resident memory over a playback of the same file, its own
    // process's, and the prefix's processes' once it was over.
    double shippedPeakRssMb = 0;
    WineCost shippedAtEnd;
    bool shippedPlayed = false;
};

struct WineSetup {
    std::string harness; // wine-prefix.sh
    std::string prefix;  // made here by the harness, used by every run
    std::string shipped; // quorvel.exe
    std::string probed;  // quorvel-probed.exe
};

// Makes the prefix (under the caller's X server).
bool MakeWinePrefix(const WineSetup& setup);

// Starts the shipped viewer (the cold start) and plays `file` with it to its
// end, then the probed one to play `frames` frames of it; each is closed with
// Escape.
WineRun RunViewerUnderWine(const WineSetup& setup, const std::string& file, int frames,
                           const std::string& logPath);

} // namespace bench
