// A device context: a cairo context placed at the client area's origin.
#pragma once

#include <gtk/gtk.h>

struct HDC__ {
    cairo_t* cr = nullptr;
    GdkWindow* window = nullptr;          // set when the context paints the window itself
    GdkDrawingContext* drawing = nullptr; // idem
    cairo_region_t* region = nullptr;     // idem
};
