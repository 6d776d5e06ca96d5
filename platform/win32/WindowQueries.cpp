// What the core asks of a window on the screen, and the commands the
// platform's default processing would carry out for it.
#include "Backend.h"
#include "NativeWindow.h"

namespace platform::backend {
namespace {

HWND WindowOf(const core::WindowRecord& record) {
    const NativeWindow* native = NativeWindow::Of(record);
    return native ? native->window : nullptr;
}

} // namespace

void RepaintNow(core::WindowRecord& window) {
    if (HWND handle = WindowOf(window)) {
        UpdateWindow(handle);
        GdiFlush();
    }
}

void FocusControl(core::WindowRecord& control) {
    HWND handle = WindowOf(control);
    if (!handle || !control.dialog || !control.dialog->native)
        return;
    NativeWindow* dialog = control.dialog->native.get();
    // A hidden dialog takes its focus when it is shown.
    if (!IsWindowVisible(dialog->window)) {
        dialog->focusOnShow = handle;
        return;
    }
    SendMessageW(dialog->window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(handle), TRUE);
}

HWND FocusedWindow() {
    return GetFocus();
}

void BeginMove(core::WindowRecord& window) {
    if (HWND handle = WindowOf(window))
        DefWindowProcW(handle, WM_SYSCOMMAND, SC_MOVE, 0);
}

void Minimize(core::WindowRecord& window) {
    if (HWND handle = WindowOf(window))
        ShowWindow(handle, SW_MINIMIZE);
}

void Restore(core::WindowRecord& window) {
    if (HWND handle = WindowOf(window))
        ShowWindow(handle, SW_RESTORE);
}

bool IsIconic(const core::WindowRecord& window) {
    HWND handle = WindowOf(window);
    return handle && ::IsIconic(handle);
}

RECT ClientRect(const core::WindowRecord& window) {
    RECT rect{};
    if (HWND handle = WindowOf(window))
        GetClientRect(handle, &rect);
    return rect;
}

RECT WindowRect(const core::WindowRecord& window) {
    RECT rect{};
    if (HWND handle = WindowOf(window))
        GetWindowRect(handle, &rect);
    return rect;
}

POINT ClientOrigin(const core::WindowRecord& window) {
    POINT origin{0, 0};
    if (HWND handle = WindowOf(window))
        ClientToScreen(handle, &origin);
    return origin;
}

} // namespace platform::backend
