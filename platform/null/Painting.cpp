// Painting: WM_PAINT when a shown window is asked to repaint, and contexts
// that draw nowhere.
#include "Backend.h"
#include "NativeWindow.h"
#include "platform/Wnd.h"

namespace platform::backend {

void RepaintNow(core::WindowRecord& window) {
    core::WindowRecord& painted = window.dialog ? *window.dialog : window;
    NativeWindow* native = NativeWindow::Of(painted);
    if (!native || !native->shown || native->dc.inPaint)
        return;
    native->dc.inPaint = true;
    painted.wnd->SendMessage(WM_PAINT);
    native->dc.inPaint = false;
}

HDC BeginPaint(core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native)
        return nullptr;
    native->dc.window = &window;
    return reinterpret_cast<HDC>(&native->dc);
}

void EndPaint(core::WindowRecord&, HDC) {}

bool DrawIcon(HDC, int, int, HICON icon) {
    return icon != nullptr;
}

void DefaultPaint(core::WindowRecord&) {}

bool EraseBackground(core::WindowRecord& window, HDC) {
    return window.native != nullptr;
}

} // namespace platform::backend
