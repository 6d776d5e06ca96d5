// A process's CPU time sampled every millisecond, on a thread of the
// benchmark's own, for as long as the timeline lives, and read back for any
// moment in between: for the X server, which no probe inside it times but
// which works for every program the benchmark runs.
#pragma once

#include <mutex>
#include <thread>
#include <vector>

namespace bench {

// The CPU time all the threads of process `pid` have used so far, in ms, from
// the scheduler's own nanosecond count (/proc/<pid>/task/*/schedstat); -1
// when it cannot be read.
double ThreadsCpuMs(int pid);

class CpuTimeline {
  public:
    explicit CpuTimeline(int pid);
    CpuTimeline(const CpuTimeline&) = delete;
    CpuTimeline& operator=(const CpuTimeline&) = delete;
    ~CpuTimeline();

    // The process's CPU time at `ms` (testsupport::NowMs), between the two
    // samples around it; -1 before the first or after the last so far.
    double At(double ms) const;
    // The CPU time it used from `fromMs` to `toMs`, or -1.
    double Between(double fromMs, double toMs) const;

  private:
    struct Sample {
        double atMs;
        double cpuMs;
    };
    void Run(const std::stop_token& stop);

    const int pid_;
    mutable std::mutex lock_;
    std::vector<Sample> samples_;
    std::jthread sampler_; // last: it starts sampling at once
};

} // namespace bench
