/*
 * Asks the X server to redirect a realized toplevel into off-screen storage through the Composite
 * extension.
 */
#include "ServerPicture.h"

#include <X11/extensions/Xcomposite.h>
#include <gdk/gdkx.h>

namespace platform::backend {

bool KeepPictureInServer(GtkWidget* toplevel) {
    GdkWindow* window = gtk_widget_get_window(toplevel);
    if (!window || !GDK_IS_X11_WINDOW(window))
        return false;
    Display* display = GDK_WINDOW_XDISPLAY(window);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 2;
    // The minor number matters only while major is 0: 0.1 is refused, 0.2 and 1.0 pass.
    if (!XCompositeQueryExtension(display, &eventBase, &errorBase) ||
        !XCompositeQueryVersion(display, &major, &minor) || (major == 0 && minor < 2))
        return false;
    XCompositeRedirectWindow(display, GDK_WINDOW_XID(window), CompositeRedirectAutomatic);
    return true;
}

} // namespace platform::backend
