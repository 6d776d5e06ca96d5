// A child process of the test or the benchmark: started with posix_spawnp,
// waited for by its end (a pidfd becomes readable), with a bound; killed on
// destruction if it is still running.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Milliseconds on the monotonic clock, the one every time stamp here is on.
double NowMs();

// The kilobytes of a "<field>:" line of /proc/<pid>/status (VmHWM, VmRSS),
// or -1.
long StatusKilobytes(int pid, const std::string& field);

// Whether `pid` holds `path` open, as /proc/<pid>/fd tells.
bool HoldsOpen(int pid, const std::string& path);
// Whether the process's main thread waits in the system call `number`
// (SYS_openat, ...) as /proc/<pid>/syscall tells; false while it runs.
bool WaitsInSystemCall(int pid, long number);

// What the process cost, as the kernel counts it for that process alone.
struct ProcessCost {
    double wallMs = 0; // from its start to its end
    double cpuMs = 0;  // user and system time
    double peakRssMb = 0;
};

class Process {
  public:
    struct Options {
        // On top of our environment: "NAME=value" sets a variable, a bare
        // "NAME" removes it.
        std::vector<std::string> env;
        // Standard error into this file (created or emptied).
        std::string stderrPath;
        // Standard input, output and error (unless stderrPath) on /dev/null.
        bool quiet = false;
        // Standard output kept, for Output().
        bool captureOutput = false;
        // Descriptors closed in the child, after the redirections above:
        // a program started as `program 2>&-`.
        std::vector<int> closed = {};
    };

    explicit Process(const std::vector<std::string>& argv,
                     const std::vector<std::string>& extraEnv = {},
                     const std::string& stderrPath = {});
    Process(const std::vector<std::string>& argv, const Options& options);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    bool Started() const { return pid_ > 0; }
    int Pid() const { return pid_; }
    // When it was started (NowMs).
    double StartMs() const { return startMs_; }
    // The exit status, or nothing when the process has not ended in time
    // (-signal when it was killed by a signal).
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    void Kill();
    void Signal(int signalNumber);

    // Once Wait has given the status: what it cost, and its standard
    // output when captured.
    const ProcessCost& Cost() const { return cost_; }
    const std::string& Output() const { return output_; }

  private:
    void ReadOutput();

    int pid_ = -1;
    int pidFd_ = -1;
    int outputFd_ = -1;
    double startMs_ = 0;
    std::optional<int> status_;
    ProcessCost cost_;
    std::string output_;
};

} // namespace testsupport
