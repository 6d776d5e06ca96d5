/*
 * Turns the text log of timed calls into figures per frame. ReadProbeLog groups the lines by
 * function, in the order they were written; FramesShownBy and WorkBetweenWaits then work on those
 * lists. WaitForProbeCalls follows a log that is still growing and recounts it from the start
 * after each change.
 */
#include "ProbeLog.h"

#include "FrameStats.h"

#include "Process.h"

#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/inotify.h>
#include <unistd.h>

namespace bench {

ProbeLog ReadProbeLog(const std::string& path) {
    ProbeLog log;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string function;
        ProbeCall call;
        // A line that lacks a field or holds a malformed number is skipped.
        if (fields >> function >> call.startMs >> call.endMs >> call.cpuMs)
            log[function].push_back(call);
    }
    return log;
}

std::size_t CountProbeCalls(const std::string& path, const std::string& function) {
    std::ifstream file(path);
    std::size_t count = 0;
    std::string line;
    // The space ends the name, so a longer name that begins the same way does not match.
    const std::string prefix = function + " ";
    while (std::getline(file, line))
        count += line.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return count;
}

// Each write to the log is an inotify event.
bool WaitForProbeCalls(const std::string& path, const std::string& function, int count,
                       double timeoutMs) {
    const double deadline = testsupport::NowMs() + timeoutMs;
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0)
        return false;
    // The probe creates the log with the first line it writes.
    const std::string folder = path.substr(0, path.rfind('/'));
    // The watch is set before the first count, so a line written in between still wakes the poll.
    inotify_add_watch(watch, folder.c_str(), IN_MODIFY | IN_CREATE);
    bool reached = false;
    for (;;) {
        if (CountProbeCalls(path, function) >= static_cast<std::size_t>(count)) {
            reached = true;
            break;
        }
        const double left = deadline - testsupport::NowMs();
        pollfd changed{watch, POLLIN, 0};
        // Adding 1 makes up for the dropped fraction: 0.4 ms left waits 1 ms instead of spinning.
        if (left <= 0 || poll(&changed, 1, static_cast<int>(left) + 1) <= 0)
            break;
        alignas(inotify_event) char events[4096];
        // Empties the queue, so several writes cost one recount.
        while (read(watch, events, sizeof events) > 0) {
        }
    }
    close(watch);
    return reached;
}

FrameFigures FramesShownBy(const std::vector<ProbeCall>& shown) {
    FrameFigures figures;
    figures.frames = static_cast<int>(shown.size());
    if (shown.size() < 2)
        return figures;
    for (std::size_t n = 1; n < shown.size(); ++n)
        figures.periodsMs.push_back(shown[n].startMs - shown[n - 1].startMs);
    figures.meanPeriodMs = Mean(figures.periodsMs);
    figures.p99PeriodMs = Percentile(figures.periodsMs, 0.99);
    // The difference leaves out the CPU time spent before the first frame was shown.
    figures.cpuPerFrameMs =
        (shown.back().cpuMs - shown.front().cpuMs) / static_cast<double>(figures.periodsMs.size());
    return figures;
}

FrameWork WorkBetweenWaits(const std::vector<ProbeCall>& shown,
                           const std::vector<ProbeCall>& waits) {
    // Frame n (n >= 1) is worked on from the end of wait n-1 to the start of
    // wait n, and shown in between; the first frame has no earlier wait.
    std::vector<double> work;
    std::vector<double> own;
    for (std::size_t n = 1; n < waits.size() && n < shown.size(); ++n) {
        const double total = waits[n].startMs - waits[n - 1].endMs;
        work.push_back(total);
        // Takes the display call out: 3 ms of work with 2 ms of display leaves 1 ms.
        own.push_back(total - (shown[n].endMs - shown[n].startMs));
    }
    return {Median(work), Median(own)};
}

} // namespace bench
