// For backends: the picture size the application gave for its hosts.
#pragma once

#include <optional>

namespace platform::core {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size set by SetHostedPictureSize, or nothing when none was.
std::optional<PictureSize> HostedPictureSize();

} // namespace platform::core
