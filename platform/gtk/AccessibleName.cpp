#include "Backend.h"
#include "NativeWindow.h"
#include "Text.h"

namespace platform::backend {

void SetAccessibleName(core::WindowRecord& window, const std::wstring& name) {
    if (NativeWindow* native = NativeWindow::Of(window); native->widget)
        atk_object_set_name(gtk_widget_get_accessible(native->widget), ToUtf8(name).c_str());
}

} // namespace platform::backend
