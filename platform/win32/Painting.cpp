// Painting: the platform's paint of a WM_PAINT in progress, a window DC
// elsewhere, its icons and the dialog's own background.
#include "Backend.h"
#include "NativeWindow.h"

namespace platform::backend {

HDC BeginPaint(core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->window)
        return nullptr;
    if (native->delivery.message == WM_PAINT && !native->painting) {
        native->painting = true;
        return ::BeginPaint(native->window, &native->paint);
    }
    return GetDC(native->window);
}

void EndPaint(core::WindowRecord& window, HDC dc) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->window)
        return;
    if (native->painting && dc == native->paint.hdc) {
        ::EndPaint(native->window, &native->paint);
        native->painting = false;
        return;
    }
    ReleaseDC(native->window, dc);
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) {
    return ::DrawIcon(dc, x, y, icon) != FALSE;
}

void DefaultPaint(core::WindowRecord& window) {
    if (NativeWindow* native = NativeWindow::Of(window); native && native->window)
        DefWindowProcW(native->window, WM_PAINT, 0, 0);
}

bool EraseBackground(core::WindowRecord& window, HDC dc) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->window || !dc)
        return false;
    RECT client;
    GetClientRect(native->window, &client);
    // The dialog class's own background.
    return FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE)) != 0;
}

} // namespace platform::backend
