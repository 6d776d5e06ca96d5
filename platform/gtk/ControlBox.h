// A control's own window: an event box whose size is exactly the one the
// template gives, whatever its content would like, as on the platform.
#pragma once

#include <gtk/gtk.h>

namespace platform::backend {

GtkWidget* NewControlBox(int width, int height);

} // namespace platform::backend
