// A short raw CIF sequence to show without any file of the user's: colour
// bars drifting sideways under a bright square that bounces off the edges.
#pragma once

#include <cstdio>

namespace demo {

// Writes `frames` whole I420 frames; false when the file could not take them.
bool WriteMovingPattern(std::FILE* file, int frames);

} // namespace demo
