#include "PostedMessage.h"

#include "platform/Wnd.h"

#include <gtk/gtk.h>

namespace platform::backend {
namespace {

struct Posted {
    HWND window;
    std::function<void(CWnd&)> action;
    GdkEvent* input; // what was being delivered when it was posted, or null
};

GdkEvent* g_postedInput = nullptr;

gboolean cb_run_posted(gpointer data) {
    auto* posted = static_cast<Posted*>(data);
    GdkEvent* outer = g_postedInput;
    g_postedInput = posted->input;
    if (CWnd* window = CWnd::FromHandle(posted->window))
        posted->action(*window);
    g_postedInput = outer;
    if (posted->input)
        gdk_event_free(posted->input);
    delete posted;
    return G_SOURCE_REMOVE;
}

} // namespace

void PostToWindow(HWND window, std::function<void(CWnd&)> action) {
    // Ahead of redraws and timers, as the platform's queue delivers posted
    // messages before painting.
    g_idle_add_full(G_PRIORITY_HIGH, cb_run_posted,
                    new Posted{window, std::move(action), gtk_get_current_event()}, nullptr);
}

GdkEvent* PostedInput() {
    return g_postedInput;
}

void PostMessageTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostToWindow(window, [=](CWnd& target) { target.SendMessage(message, wParam, lParam); });
}

} // namespace platform::backend
