// Painting: WM_PAINT from the toplevel's draw signal, and the device context
// of this backend, a cairo context placed at the client area's origin.
#pragma once

#include "NativeWindow.h"

struct HDC__ {
    cairo_t* cr = nullptr;
    GdkWindow* window = nullptr;          // set when the context paints the window itself
    GdkDrawingContext* drawing = nullptr; // idem
    cairo_region_t* region = nullptr;     // idem
};

namespace platform::backend {

// Sends WM_PAINT to the dialog each time its toplevel draws; the toolkit
// paints as usual when the handler asked for the default painting.
void ConnectDialogPaint(core::WindowRecord& dialog);

} // namespace platform::backend
