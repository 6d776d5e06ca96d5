// What a running process holds in memory, by what it is mapped from, as
// /proc/<pid>/smaps tells: to see which libraries a program's memory went to.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ResidentPart {
    std::string name; // the mapped file's name, or the kernel's ([heap]), or "anonymous"
    double mb = 0;
};

struct ResidentSet {
    double totalMb = 0;
    int sharedObjects = 0;           // files mapped whose name has ".so"
    std::vector<ResidentPart> parts; // largest first
};

// Empty when the process is gone.
ResidentSet ReadResidentSet(int pid);

} // namespace bench
