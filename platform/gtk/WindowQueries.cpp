// What the core asks of a window's state on screen, and the focus.
#include "Backend.h"
#include "GtkBackend.h"
#include "NativeWindow.h"

namespace platform::backend {
namespace {

GtkWidget* WidgetOf(const core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    return native ? native->widget : nullptr;
}

} // namespace

void FocusControl(core::WindowRecord& control) {
    NativeWindow* native = NativeWindow::Of(control);
    if (native && native->inner && gtk_widget_get_can_focus(native->inner))
        gtk_widget_grab_focus(native->inner);
}

HWND FocusedWindow() {
    // The focus widget of the active toplevel, else of any toplevel of ours.
    GList* toplevels = gtk_window_list_toplevels();
    GtkWidget* focus = nullptr;
    for (GList* item = toplevels; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        GtkWidget* candidate = gtk_window_get_focus(window);
        if (!candidate)
            continue;
        if (gtk_window_is_active(window)) {
            focus = candidate;
            break;
        }
        if (!focus)
            focus = candidate;
    }
    g_list_free(toplevels);
    // A control's handle is its box, the focus widget the button inside.
    GtkWidget* box = focus ? gtk_widget_get_parent(focus) : nullptr;
    return box && gtk_widget_get_has_window(box) ? HandleOf(box) : nullptr;
}

void Minimize(core::WindowRecord& window) {
    if (GtkWindow* toplevel = NativeWindow::ToplevelOf(&window))
        gtk_window_iconify(toplevel);
}

void Restore(core::WindowRecord& window) {
    if (GtkWindow* toplevel = NativeWindow::ToplevelOf(&window))
        gtk_window_deiconify(toplevel);
}

bool IsIconic(const core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    return native && native->iconic;
}

RECT ClientRect(const core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    GtkWidget* widget = WidgetOf(window);
    if (!widget)
        return RECT{};
    if (window.kind == core::WindowKind::Dialog)
        return RECT{0, 0, native->clientWidth, native->clientHeight};
    return RECT{0, 0, gtk_widget_get_allocated_width(widget),
                gtk_widget_get_allocated_height(widget)};
}

RECT WindowRect(const core::WindowRecord& window) {
    GtkWidget* widget = WidgetOf(window);
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow)
        return RECT{};
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gdkWindow, &x, &y);
    return RECT{x, y, x + gdk_window_get_width(gdkWindow), y + gdk_window_get_height(gdkWindow)};
}

POINT ClientOrigin(const core::WindowRecord& window) {
    GtkWidget* widget = WidgetOf(window);
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow)
        return POINT{};
    const POINT offset = NativeWindow::Of(window)->ClientOffset();
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gdkWindow, &originX, &originY);
    return POINT{originX + offset.x, originY + offset.y};
}

} // namespace platform::backend
