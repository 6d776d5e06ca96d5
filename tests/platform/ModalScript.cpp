/*
 * Runs a test's steps from the GLib main loop, so that they can act while DoModal blocks the test
 * itself. A step sends its input, then pumps until a ping returns before it checks the result. The
 * dialog's watchdog is a step of the same kind. The remaining helpers turn controls into native
 * widgets and coordinates.
 */
#include "ModalScript.h"

#include "XSession.h"

#include <gdk/gdkx.h>

namespace testplatform {
namespace {

gboolean cb_run_step(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    return G_SOURCE_REMOVE;
}

// GLib calls this when the source is destroyed, whether the step ran or g_source_remove cancelled
// it, so the function is freed once either way.
void cb_free_step(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

} // namespace

unsigned RunSoon(std::function<void()> step, unsigned delayMs) {
    return g_timeout_add_full(G_PRIORITY_DEFAULT, delayMs, cb_run_step,
                              new std::function<void()>(std::move(step)), cb_free_step);
}

bool PumpUntilHandled(std::chrono::milliseconds timeout) {
    unsigned long target = 0;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr && target == 0; item = item->next)
        if (GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(item->data));
            window != nullptr && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            target = gdk_x11_window_get_xid(window);
    // Frees the list alone; the windows stay GTK's.
    g_list_free(toplevels);
    testsupport::WindowWatch watch;
    const long serial = watch.SendPing(target);
    // The iteration doesn't block, so the timeout is still checked when no event comes.
    if (!testsupport::WaitUntil([&] { return watch.Answered(serial); }, timeout,
                                [] { g_main_context_iteration(nullptr, FALSE); }))
        return false;
    // The toolkit answers as it reads the ping, with the events read before
    // it still queued: they are dispatched now.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    return true;
}

BOOL ScriptedDialog::OnInitDialog() {
    LoggingDialog::OnInitDialog();
    // A second run of the same dialog replaces the watchdog of the first.
    if (watchdog_)
        g_source_remove(watchdog_);
    watchdog_ = RunSoon(
        [this] {
            // The source goes away when this step returns. Its id is cleared so that neither the
            // destructor nor a later run removes it again.
            watchdog_ = 0;
            EndDialog(-99);
        },
        20000);
    if (onInit)
        onInit(*this);
    return TRUE;
}

ScriptedDialog::~ScriptedDialog() {
    // The watchdog must not outlive the dialog it would end.
    if (watchdog_)
        g_source_remove(watchdog_);
}

platform::backend::NativeWindow* NativeOf(const CWnd* window) {
    platform::core::WindowRecord* record = platform::core::WindowRecord::Of(window);
    return record ? record->native.get() : nullptr;
}

// The widget's middle is taken relative to its toplevel, then moved by that window's origin on the
// screen. The toplevel must be realized, or it has no GdkWindow to ask.
ScreenPoint CenterOf(GtkWidget* widget) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(widget, top, gtk_widget_get_allocated_width(widget) / 2,
                                     gtk_widget_get_allocated_height(widget) / 2, &x, &y);
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    return ScreenPoint{originX + x, originY + y};
}

// With the client area's origin at (100, 50) on the screen, a control at (130, 90) gets left 30
// and top 40. All four edges are -1 if the control's geometry can't be had.
RECT ClientRectOf(CWnd* dialog, CWnd* control) {
    POINT origin{};
    dialog->ClientToScreen(&origin);
    auto geometry =
        testsupport::GeometryOf(platform::backend::XidFromHandle(control->GetSafeHwnd()));
    if (!geometry)
        return RECT{-1, -1, -1, -1};
    return RECT{geometry->x - origin.x, geometry->y - origin.y,
                geometry->x - origin.x + geometry->width,
                geometry->y - origin.y + geometry->height};
}

} // namespace testplatform
