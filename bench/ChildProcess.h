// Runs a program to its end and reports what it cost, as the kernel counts
// it for that process alone.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildCost {
    bool succeeded = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakRssMb = 0;
    std::string output; // standard output; standard error is dropped
};

ChildCost RunChild(const std::vector<std::string>& argv);

} // namespace bench
