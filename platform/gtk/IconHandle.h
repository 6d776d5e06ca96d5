// An icon handle of this backend: an icon group of the module's resources
// decoded at the standard, the small and the doubled small size.
#pragma once

#include "resources/Resources.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

struct HICON__ {
    GdkPixbuf* large = nullptr;       // SM_CXICON
    GdkPixbuf* small = nullptr;       // SM_CXSMICON
    GdkPixbuf* smallScaled = nullptr; // 2 x SM_CXSMICON, for a screen scaled by 2
};
