// A dialog's picture kept by the X server, so that what uncovers the dialog
// is restored by the server itself, from the last thing drawn there.
#pragma once

#include <gtk/gtk.h>

namespace platform::backend {

// While the program plays a file, nothing of the dialog is repainted by
// the toolkit, and after a playback the video library has gone and cannot
// draw its last frame again. Asks the server to keep the picture of the
// realized `toplevel` and of all its windows off the screen (automatic
// redirection), as a compositing desktop does for every window. False, and
// nothing changed, without the server's Composite extension.
bool KeepPictureInServer(GtkWidget* toplevel);

} // namespace platform::backend
