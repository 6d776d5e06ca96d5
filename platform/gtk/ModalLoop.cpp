#include "ModalLoop.h"

#include "Backend.h"

#include <gdk/gdkx.h>

namespace platform::backend {
namespace {

// Bounds of the waits for the window system: long enough for a loaded
// desktop, short enough that a window manager that never answers costs
// little.
constexpr int kMapTimeoutMs = 2000;
constexpr int kActivateTimeoutMs = 1000;
constexpr int kDrawTimeoutMs = 500;
// Two frames of a 60 Hz frame clock.
constexpr int kFrameMs = 34;

bool EverythingMapped(const core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    if (!gtk_widget_get_mapped(native->widget))
        return false;
    for (const core::WindowRecord* control : dialog.Controls()) {
        GtkWidget* box = NativeWindow::Of(*control)->widget;
        if (gtk_widget_get_visible(box) && !gtk_widget_get_mapped(box))
            return false;
    }
    return true;
}

guint32 UserTime(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    return window && GDK_IS_X11_WINDOW(window)
               ? gdk_x11_display_get_user_time(gdk_window_get_display(window))
               : GDK_CURRENT_TIME;
}

// Waits for the window's own paint after what changed its looks.
void WaitForDraw(NativeWindow& native, unsigned drawsBefore) {
    RunUntil([&] { return native.drawCount != drawsBefore; }, kDrawTimeoutMs);
}

// Waits for the window's paint after what changed its looks, and for the
// paints that the change goes on to ask for (a new state restyles the
// widgets, which paint once more in a later frame): done when a frame
// passes without one. Bounded by kDrawTimeoutMs.
void WaitForDrawsToSettle(NativeWindow& native, unsigned drawsBefore) {
    const gint64 deadline = g_get_monotonic_time() + kDrawTimeoutMs * 1000;
    unsigned seen = drawsBefore;
    if (!RunUntil([&] { return native.drawCount != seen; }, kDrawTimeoutMs))
        return;
    while (g_get_monotonic_time() < deadline) {
        seen = native.drawCount;
        if (!RunUntil([&] { return native.drawCount != seen; }, kFrameMs))
            return;
    }
}

} // namespace

void ShowDialogWindow(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    GtkWindow* window = GTK_WINDOW(native->widget);
    gtk_window_present_with_time(window, UserTime(native->widget));
    RunUntil([&] { return EverythingMapped(dialog) && native->drawCount > 0; }, kMapTimeoutMs);
    const unsigned draws = native->drawCount;
    if (!gtk_window_is_active(window) &&
        RunUntil([&] { return gtk_window_is_active(window) != FALSE; }, kActivateTimeoutMs))
        WaitForDrawsToSettle(*native, draws);
    Flush();
}

void RunModalLoop(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    native->loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(native->loop);
    g_main_loop_unref(native->loop);
    native->loop = nullptr;
}

void EndModalLoop(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    if (native->widget)
        gtk_widget_hide(native->widget);
    if (native->loop)
        g_main_loop_quit(native->loop);
}

void ReturnToOwner(core::WindowRecord* owner) {
    GtkWindow* window = NativeWindow::ToplevelOf(owner);
    if (!window || !gtk_widget_get_mapped(GTK_WIDGET(window))) {
        Flush();
        return;
    }
    NativeWindow* native = NativeWindow::Of(*owner);
    const unsigned draws = native->drawCount;
    if (!gtk_window_is_active(window)) {
        gtk_window_present_with_time(window, UserTime(native->widget));
        RunUntil([&] { return gtk_window_is_active(window) != FALSE; }, kActivateTimeoutMs);
    }
    gtk_widget_queue_draw(native->widget);
    WaitForDrawsToSettle(*native, draws);
    Flush();
}

void RepaintNow(core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window.dialog ? *window.dialog : window);
    if (!native || !native->widget || !gtk_widget_get_mapped(native->widget)) {
        Flush();
        return;
    }
    const unsigned draws = native->drawCount;
    gtk_widget_queue_draw(native->widget);
    WaitForDraw(*native, draws);
    Flush();
}

} // namespace platform::backend
