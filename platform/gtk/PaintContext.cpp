/*
 * Connects the toolkit's drawing to WM_PAINT and supplies the device context a handler draws
 * through. During a draw signal the callback publishes its cairo context in paintDC, and
 * BeginPaint borrows it; outside one, BeginPaint opens a draw frame of its own. Each context
 * BeginPaint returns must go back through EndPaint. DefaultPaint, called while the message runs,
 * lets the toolkit paint as well.
 */
#include "PaintContext.h"

#include "Backend.h"
#include "IconHandle.h"
#include "platform/Wnd.h"

namespace platform::backend {
namespace {

gboolean cb_dialog_draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* dialog = static_cast<core::WindowRecord*>(data);
    NativeWindow* native = NativeWindow::Of(*dialog);
    // Counted before the test below, so a draw meant for another window counts too; the modal
    // loop's waits watch this number.
    ++native->drawCount;
    if (!gtk_cairo_should_draw_window(cr, gtk_widget_get_window(widget)))
        return FALSE;
    const POINT offset = native->ClientOffset();
    cairo_save(cr);
    cairo_translate(cr, offset.x, offset.y);
    HDC__ dc;
    dc.cr = cr;
    // `dc` lives on the stack, so paintDC is valid only until SendMessage returns.
    native->paintDC = &dc;
    native->defaultPaint = false;
    dialog->wnd->SendMessage(WM_PAINT);
    native->paintDC = nullptr;
    cairo_restore(cr);
    // TRUE stops the signal, so the toolkit does not paint over the handler's work.
    return native->defaultPaint ? FALSE : TRUE;
}

} // namespace

void ConnectDialogPaint(core::WindowRecord& dialog) {
    g_signal_connect(NativeWindow::Of(dialog)->widget, "draw", G_CALLBACK(cb_dialog_draw), &dialog);
}

HDC BeginPaint(core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->widget)
        return nullptr;
    auto* dc = new HDC__;
    if (native->paintDC) {
        // Inside WM_PAINT: draw into the paint the toolkit is doing.
        dc->cr = cairo_reference(native->paintDC->cr);
        // The origin already sits at the client area; translating again would shift the picture
        // twice.
        cairo_save(dc->cr);
        return dc;
    }
    GdkWindow* gdkWindow = gtk_widget_get_window(native->widget);
    if (!gdkWindow)
        return dc;
    const POINT offset = native->ClientOffset();
    // In window coordinates: a 300 by 200 client at 10, 40 covers x 10 to 310 and y 40 to 240.
    const cairo_rectangle_int_t all{offset.x, offset.y, native->clientWidth, native->clientHeight};
    dc->window = gdkWindow;
    dc->region = cairo_region_create_rectangle(&all);
    dc->drawing = gdk_window_begin_draw_frame(gdkWindow, dc->region);
    dc->cr = cairo_reference(gdk_drawing_context_get_cairo_context(dc->drawing));
    cairo_save(dc->cr);
    cairo_translate(dc->cr, offset.x, offset.y);
    return dc;
}

void EndPaint(core::WindowRecord&, HDC dc) {
    // The saved state and the reference go before the frame ends. A borrowed context has no frame
    // or region, so the toolkit's own paint carries on.
    if (dc->cr) {
        cairo_restore(dc->cr);
        cairo_destroy(dc->cr);
    }
    if (dc->drawing) {
        gdk_window_end_draw_frame(dc->window, dc->drawing);
        gdk_display_flush(gdk_window_get_display(dc->window));
    }
    if (dc->region)
        cairo_region_destroy(dc->region);
    delete dc;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) {
    if (!dc->cr || !icon->large)
        return false;
    cairo_save(dc->cr);
    gdk_cairo_set_source_pixbuf(dc->cr, icon->large, x, y);
    cairo_paint(dc->cr);
    cairo_restore(dc->cr);
    return true;
}

void DefaultPaint(core::WindowRecord& window) {
    if (NativeWindow* native = NativeWindow::Of(window))
        native->defaultPaint = true;
}

bool EraseBackground(core::WindowRecord& window, HDC dc) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!dc || !dc->cr || !native || !native->widget)
        return false;
    gtk_render_background(gtk_widget_get_style_context(native->widget), dc->cr, 0, 0,
                          native->clientWidth, native->clientHeight);
    return true;
}

} // namespace platform::backend
