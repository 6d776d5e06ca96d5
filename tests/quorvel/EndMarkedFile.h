// A raw CIF file whose last frame tells when a playback has reached it:
// sparse zeros (a dark green picture) up to a white last frame.
#pragma once

#include "ViewerSession.h"

#include <string>

namespace testclips {

bool WriteEndMarkedFile(const std::string& path, long frames);
// Whether the viewer's host control shows the white last frame.
bool ShowsLastFrame(const testsupport::ViewerSession& viewer);
// Whether it shows one of the dark green frames before it: the file plays.
bool ShowsLeadingFrame(const testsupport::ViewerSession& viewer);

} // namespace testclips
