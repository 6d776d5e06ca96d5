// A clip played to its end in a viewer under Wine, as the tests of what is
// shipped (the archive, the setup program) check it.
#pragma once

#include "Clips.h"
#include "WineViewer.h"

#include <string>
#include <vector>

namespace winetests {

struct Playback {
    bool seen = false;  // a frame of the clip was shown
    bool ended = false; // the dialog answered again afterwards
    testclips::Match last;
};

// Picks `clip` in the viewer's file dialog and waits for it to play to its
// end, then reads which of `frames` the video area shows.
Playback PlayToTheEnd(testsupport::WineViewer& viewer, const std::string& clip,
                      const std::vector<testclips::Picture>& frames);

} // namespace winetests
