#include "Backend.h"
#include "NativeWindow.h"
#include "platform/Wnd.h"

namespace platform::backend {

void SetAccessibleName(core::WindowRecord& window, const std::wstring& name) {
    NativeWindow::Of(window)->accessibleName = name;
}

std::wstring AccessibleNameOf(HWND control) {
    const core::WindowRecord* record = core::WindowRecord::Of(CWnd::FromHandle(control));
    return record && record->native ? NativeWindow::Of(*record)->accessibleName : std::wstring();
}

} // namespace platform::backend
