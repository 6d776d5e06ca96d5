// Icons: an icon group of the executable at the standard and the small
// size, as pixbufs.
#pragma once

#include "platform/Resources.h"
#include "platform/Types.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

struct HICON__ {
    std::uint16_t group = 0;
    GdkPixbuf* large = nullptr; // SM_CXICON
    GdkPixbuf* small = nullptr; // SM_CXSMICON
};

namespace platform::backend {

// Icon group `group` of the executable's resources; shared and cached, null
// when there is no such group.
HICON LoadIconGroup(std::uint16_t group);
// An icon from images already decoded (both sizes may be the same image).
HICON IconFromImages(const res::IconImage& large, const res::IconImage& small);
GdkPixbuf* PixbufFromImage(const res::IconImage& image);

} // namespace platform::backend
