#include "NativeWindow.h"

namespace platform::backend {

NativeWindowPtr NativeWindow::Make() {
    return NativeWindowPtr(new NativeWindow);
}

// Only a dialog's NativeWindow has a record: a control's window is the
// dialog manager's child of the dialog.
void NativeWindowDeleter::operator()(NativeWindow* native) const {
    const std::unique_ptr<NativeWindow> owned(native);
    if (native->record && native->window && IsWindow(native->window)) {
        SetWindowLongPtrW(native->window, DWLP_USER, 0);
        DestroyWindow(native->window);
    }
}

} // namespace platform::backend
