#include "ResidentSet.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace bench {

ResidentSet ReadResidentSet(int pid) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, double> kilobytes;
    std::string name;
    std::string line;
    // A mapping's line, "address perms offset device inode [path]", is
    // followed by its "Field: value kB" lines.
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            double rss = 0;
            fields >> rss;
            kilobytes[name] += rss;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            std::string perms, offset, device, inode;
            fields >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, name);
            if (name.empty())
                name = "anonymous";
            else if (name.front() == '/')
                name = name.substr(name.rfind('/') + 1);
        }
    }
    ResidentSet set;
    for (const auto& [part, kb] : kilobytes) {
        set.totalMb += kb / 1024;
        set.sharedObjects += part.find(".so") != std::string::npos ? 1 : 0;
        set.parts.push_back({part, kb / 1024});
    }
    std::sort(set.parts.begin(), set.parts.end(),
              [](const ResidentPart& a, const ResidentPart& b) { return a.mb > b.mb; });
    return set;
}

} // namespace bench
