// What quorvel-frame-probe recorded for one program: the watched calls by
// function, in the order they were made, and the frame figures drawn from
// them.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

struct ProbeCall {
    double startMs = 0;
    double endMs = 0;
    double cpuMs = 0; // the process's CPU time when the call returned
};

using ProbeLog = std::map<std::string, std::vector<ProbeCall>>;

ProbeLog ReadProbeLog(const std::string& path);
// Lines the log holds for `function` so far (read while the program runs).
std::size_t CountProbeCalls(const std::string& path, const std::string& function);
// Waits up to `timeoutMs` until the log holds `count` calls of `function`.
// A probe writes frame n's line at the start of the wait after it.
bool WaitForProbeCalls(const std::string& path, const std::string& function, int count,
                       double timeoutMs);

struct FrameFigures {
    int frames = 0;
    std::vector<double> periodsMs; // from one shown frame to the next
    double meanPeriodMs = 0;
    double p99PeriodMs = 0;
    // CPU time between the first and the last shown frame, per period:
    // what playing costs, without start-up and shutdown.
    double cpuPerFrameMs = 0;
};

// Figures from the calls that show a frame (`shown`).
FrameFigures FramesShownBy(const std::vector<ProbeCall>& shown);

struct FrameWork {
    double medianMs = 0;    // from the end of one wait to the start of the next
    double medianOwnMs = 0; // the same without the display call
};

// The work of each frame between the waits that pace it, for a player that
// shows a frame (`shown`) and then waits (`waits`), as the viewer does.
FrameWork WorkBetweenWaits(const std::vector<ProbeCall>& shown,
                           const std::vector<ProbeCall>& waits);

} // namespace bench
