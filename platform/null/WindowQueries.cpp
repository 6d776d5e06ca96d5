// A window's state as the null backend keeps it: focus, minimised, where.
#include "Backend.h"
#include "NativeWindow.h"
#include "platform/Wnd.h"

namespace platform::backend {
namespace {

HWND g_focus = nullptr;

} // namespace

void FocusControl(core::WindowRecord& control) {
    if (control.native)
        g_focus = control.wnd->GetSafeHwnd();
}

HWND FocusedWindow() {
    return core::WindowFromHandle(g_focus) ? g_focus : nullptr;
}

void BeginMove(core::WindowRecord&) {}

void Minimize(core::WindowRecord& window) {
    if (NativeWindow* native = NativeWindow::Of(window))
        native->iconic = true;
}

void Restore(core::WindowRecord& window) {
    if (NativeWindow* native = NativeWindow::Of(window))
        native->iconic = false;
}

bool IsIconic(const core::WindowRecord& window) {
    const NativeWindow* native = NativeWindow::Of(window);
    return native && native->iconic;
}

RECT ClientRect(const core::WindowRecord& window) {
    const NativeWindow* native = NativeWindow::Of(window);
    if (!native)
        return RECT{};
    return RECT{0, 0, native->rect.right - native->rect.left,
                native->rect.bottom - native->rect.top};
}

RECT WindowRect(const core::WindowRecord& window) {
    const NativeWindow* native = NativeWindow::Of(window);
    return native ? native->rect : RECT{};
}

POINT ClientOrigin(const core::WindowRecord& window) {
    const NativeWindow* native = NativeWindow::Of(window);
    return native ? POINT{native->rect.left, native->rect.top} : POINT{};
}

} // namespace platform::backend
