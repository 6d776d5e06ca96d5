// The dialog procedure: the platform's messages through the message maps,
// and back to the platform's default processing where the maps leave them.
#include "Backend.h"
#include "NativeWindow.h"
#include "Win32Backend.h"
#include "platform/Wnd.h"

#include <utility>

namespace platform::backend {
namespace {

bool RoutedToMaps(UINT message) {
    switch (message) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_PAINT:
    case WM_QUERYDRAGICON:
    case WM_CLOSE:
    case WM_ICONERASEBKGND:
        return true;
    default:
        return false;
    }
}

} // namespace

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* native = reinterpret_cast<NativeWindow*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        native->window = window;
        if (native->initialize)
            native->initialize();
        // The core has given the focus already.
        return FALSE;
    }
    auto* native = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!native || !native->record)
        return FALSE;
    // The program's items are on the real menu before the platform shows it.
    if (message == WM_INITMENU && HMENU(wParam) == GetSystemMenu(window, FALSE)) {
        MirrorSystemMenu(*native->record);
        return FALSE;
    }
    if (!RoutedToMaps(message))
        return FALSE;

    // Saved around a nested delivery (a playback running inside WM_COMMAND
    // dispatches WM_PAINT).
    const Delivery previous = std::exchange(native->delivery, {message, wParam, lParam, false});
    const LRESULT result = native->record->wnd->SendMessage(message, wParam, lParam);
    // The window may have gone while its message was handled.
    if (reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, DWLP_USER)) != native)
        return TRUE;
    const bool handedBack = native->delivery.handedBack;
    native->delivery = previous;
    if (handedBack)
        return FALSE;
    // The one routed message whose result a dialog procedure returns itself.
    if (message == WM_QUERYDRAGICON)
        return static_cast<INT_PTR>(result);
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

bool PlatformDefault(core::WindowRecord& window, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->window)
        return false;
    result = 0;
    // A control's default is its own window procedure.
    if (window.kind != core::WindowKind::Dialog) {
        result = SendMessageW(native->window, message, wParam, lParam);
        return true;
    }
    // The message the platform is delivering goes back to its dialog manager.
    Delivery& delivery = native->delivery;
    if (!delivery.handedBack && message == delivery.message && wParam == delivery.wParam &&
        lParam == delivery.lParam) {
        delivery.handedBack = true;
        return true;
    }
    // One the program sent itself: the window's default processing.
    result = DefWindowProcW(native->window, message, wParam, lParam);
    return true;
}

} // namespace platform::backend
