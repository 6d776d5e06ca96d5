// Watches the playback core's waits through a link-time wrap of SDL_Delay:
// when each wait starts and ends, so the work between two waits is the work
// of one frame. The wait can be skipped to play long files in seconds.
#pragma once

#include <vector>

namespace bench {

struct Wait {
    double startMs;
    double endMs;
};

void SetDelaySleeps(bool sleeps);
const std::vector<Wait>& Waits();

double NowMs();

} // namespace bench
