#include "NativeWindow.h"

#include <memory>

namespace platform::backend {

NativeWindowPtr NativeWindow::Make() {
    return NativeWindowPtr(new NativeWindow);
}

void NativeWindowDeleter::operator()(NativeWindow* native) const {
    const std::unique_ptr<NativeWindow> owned(native);
}

} // namespace platform::backend
