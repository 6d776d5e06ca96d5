#include "ModalLoop.h"

#include "Backend.h"

#include <gdk/gdkx.h>

namespace platform::backend {
namespace {

// Bounds of the waits for the window system: long enough for a loaded
// desktop, short enough that a window manager that never answers costs
// little. The paints' wait ends as soon as a frame passes without one, so
// its bound is reached only where the machine is starved: there the
// theme's transitions (200 ms of frames) took longer than half a second.
constexpr int kMapTimeoutMs = 2000;
constexpr int kActivateTimeoutMs = 1000;
constexpr int kDrawTimeoutMs = 2000;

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

// Active, and styled as such: the toolkit drops the backdrop look only when
// the window manager marks the window focused (_NET_WM_STATE_FOCUSED under
// mutter), which may come well after the focus itself.
bool LooksFocused(GtkWindow* window) {
    return gtk_window_is_active(window) &&
           !(gtk_widget_get_state_flags(GTK_WIDGET(window)) & GTK_STATE_FLAG_BACKDROP);
}

guint32 UserTime(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    return window && GDK_IS_X11_WINDOW(window)
               ? gdk_x11_display_get_user_time(gdk_window_get_display(window))
               : GDK_CURRENT_TIME;
}

// Waits for the window's own paint after what changed its looks; false when
// none came.
bool WaitForDraw(NativeWindow& native, unsigned drawsBefore) {
    return RunUntil([&] { return native.drawCount != drawsBefore; }, kDrawTimeoutMs);
}

void CountFrame(unsigned* frames, GdkFrameClock*) {
    ++*frames;
}

// Waits for the window's paint after what changed its looks, and for the
// paints that the change goes on to ask for (a new state restyles the
// widgets and starts the theme's transitions, which paint in every frame
// until they end): done when a frame of the window's clock passes without
// one, however long a loaded machine takes for a frame. Bounded by
// kDrawTimeoutMs.
void WaitForDrawsToSettle(NativeWindow& native, unsigned drawsBefore) {
    const gint64 deadline = g_get_monotonic_time() + kDrawTimeoutMs * 1000;
    if (!WaitForDraw(native, drawsBefore))
        return;
    GdkFrameClock* clock = gtk_widget_get_frame_clock(native.widget);
    if (!clock)
        return;
    unsigned frames = 0;
    const gulong counting =
        g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(CountFrame), &frames);
    unsigned seen = 0;
    do {
        seen = native.drawCount;
        const unsigned framesBefore = frames;
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
        const auto left = static_cast<int>((deadline - g_get_monotonic_time()) / 1000);
        if (left <= 0 || !RunUntil([&] { return frames != framesBefore; }, left))
            break;
    } while (native.drawCount != seen);
    g_signal_handler_disconnect(clock, counting);
}

} // namespace

void ShowDialogWindow(core::WindowRecord& dialog) {
    NativeWindow* native = NativeWindow::Of(dialog);
    GtkWindow* window = GTK_WINDOW(native->widget);
    gtk_window_present_with_time(window, UserTime(native->widget));
    RunUntil([&] { return EverythingMapped(dialog) && native->drawCount > 0; }, kMapTimeoutMs);
    const unsigned draws = native->drawCount;
    if (!LooksFocused(window) && RunUntil([&] { return LooksFocused(window); }, kActivateTimeoutMs))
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
    if (!LooksFocused(window)) {
        if (!gtk_window_is_active(window))
            gtk_window_present_with_time(window, UserTime(native->widget));
        RunUntil([&] { return LooksFocused(window); }, kActivateTimeoutMs);
    }
    // Counted from here, so that the wait takes a paint in the focused look.
    const unsigned draws = native->drawCount;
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
