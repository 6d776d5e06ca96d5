#include "PostedMessage.h"

#include "platform/Wnd.h"

#include <gtk/gtk.h>

#include <utility>

namespace platform::backend {
namespace {

// Owned by its idle source: freed when the source goes, whether it ran or
// was removed before it could.
struct Posted {
    Posted(HWND target, std::function<void(CWnd&)> what, GdkEvent* during)
        : window(target), action(std::move(what)), input(during) {}
    Posted(const Posted&) = delete;
    Posted& operator=(const Posted&) = delete;
    ~Posted() {
        if (input)
            gdk_event_free(input);
    }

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
    return G_SOURCE_REMOVE;
}

void cb_free_posted(gpointer data) {
    delete static_cast<Posted*>(data);
}

} // namespace

void PostToWindow(HWND window, std::function<void(CWnd&)> action) {
    // Ahead of redraws and timers, as the platform's queue delivers posted
    // messages before painting.
    g_idle_add_full(G_PRIORITY_HIGH, cb_run_posted,
                    new Posted(window, std::move(action), gtk_get_current_event()), cb_free_posted);
}

GdkEvent* PostedInput() {
    return g_postedInput;
}

void PostMessageTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostToWindow(window, [=](CWnd& target) { target.SendMessage(message, wParam, lParam); });
}

} // namespace platform::backend
