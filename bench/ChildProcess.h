// Runs a program to its end and reports what it cost, as the kernel counts
// it for that process alone.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

struct ChildCost {
    bool succeeded = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakRssMb = 0;
    std::string output; // standard output, when asked for; standard error is dropped
};

// A started program. `env` entries ("NAME=value") come on top of ours.
struct Child {
    pid_t pid = -1;
    double startMs = 0;
    int outputFd = -1; // read end of its standard output, or -1
};

Child StartChild(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                 bool captureOutput = false);
// Waits up to `timeoutMs` for the program to end; kills it when it has not.
// True when it ended by itself.
bool AwaitExit(const Child& child, double timeoutMs);
// Waits for the program's end (reading its output first, when captured).
ChildCost FinishChild(Child& child);

ChildCost RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

} // namespace bench
