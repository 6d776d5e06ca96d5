#include "CpuTimeline.h"

#include "Process.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Fine enough to find the pause between two frames on either side of each.
constexpr auto kSampleEvery = 1ms;

} // namespace

double ThreadsCpuMs(int pid) {
    std::error_code error;
    fs::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error)
        return -1;
    double nanoseconds = 0;
    for (const auto& task : tasks) {
        // The first field is the time the thread has run.
        std::ifstream schedstat(task.path() / "schedstat");
        double ran = 0;
        if (schedstat >> ran)
            nanoseconds += ran;
    }
    return nanoseconds / 1e6;
}

CpuTimeline::CpuTimeline(int pid)
    : pid_(pid), sampler_([this](const std::stop_token& stop) { Run(stop); }) {}

CpuTimeline::~CpuTimeline() = default;

void CpuTimeline::Run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        const double cpuMs = ThreadsCpuMs(pid_);
        const double atMs = testsupport::NowMs();
        if (cpuMs < 0)
            return;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            samples_.push_back({atMs, cpuMs});
        }
        // The sampling period of a clock read back later, not a wait for
        // anything: no event marks the moments asked for until the run ends.
        std::this_thread::sleep_for(kSampleEvery);
    }
}

double CpuTimeline::At(double ms) const {
    const std::lock_guard<std::mutex> hold(lock_);
    const auto after =
        std::lower_bound(samples_.begin(), samples_.end(), ms,
                         [](const Sample& sample, double at) { return sample.atMs < at; });
    if (after == samples_.begin() || after == samples_.end())
        return -1;
    const Sample& before = *(after - 1);
    const double part = (ms - before.atMs) / (after->atMs - before.atMs);
    return before.cpuMs + part * (after->cpuMs - before.cpuMs);
}

double CpuTimeline::Between(double fromMs, double toMs) const {
    const double from = At(fromMs);
    const double to = At(toMs);
    return from < 0 || to < 0 ? -1 : to - from;
}

} // namespace bench
