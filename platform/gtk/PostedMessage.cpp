#include "PostedMessage.h"

#include "platform/Wnd.h"

#include <glib.h>

namespace platform::backend {
namespace {

struct Posted {
    HWND window;
    std::function<void(CWnd&)> action;
};

gboolean cb_run_posted(gpointer data) {
    auto* posted = static_cast<Posted*>(data);
    if (CWnd* window = CWnd::FromHandle(posted->window))
        posted->action(*window);
    delete posted;
    return G_SOURCE_REMOVE;
}

} // namespace

void PostToWindow(HWND window, std::function<void(CWnd&)> action) {
    // Ahead of redraws and timers, as the platform's queue delivers posted
    // messages before painting.
    g_idle_add_full(G_PRIORITY_HIGH, cb_run_posted, new Posted{window, std::move(action)}, nullptr);
}

void PostMessageTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PostToWindow(window, [=](CWnd& target) { target.SendMessage(message, wParam, lParam); });
}

} // namespace platform::backend
