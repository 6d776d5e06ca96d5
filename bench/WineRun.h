// The Windows viewer run under Wine for the benchmark: quorvel-probed.exe in
// a prefix of the benchmark's own, driven through its dialog and file dialog
// the way a user drives it, its frames timed by its link-time probe, and
// what all of the prefix's processes cost (the viewer's, the Wine server's
// and Wine's own services') read from /proc as it plays.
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
    // The viewer's own process: start to window shown, its frames and the
    // probe's CPU times (from Wine's process times).
    ProgramRun viewer;
    WineCost atFirstFrame;
    WineCost atLastFrame;
    // From the start of the first program in a prefix whose server was not
    // running, to its dialog shown.
    double coldStartupMs = 0;
};

struct WineSetup {
    std::string harness; // wine-prefix.sh
    std::string prefix;  // made here by the harness, used by every run
    std::string program; // quorvel-probed.exe
};

// Makes the prefix (under the caller's X server).
bool MakeWinePrefix(const WineSetup& setup);

// Starts the viewer once only to show its dialog (the cold start), then
// again to play `frames` frames of `file`, which it closes with Escape.
WineRun RunViewerUnderWine(const WineSetup& setup, const std::string& file, int frames,
                           const std::string& logPath);

} // namespace bench
