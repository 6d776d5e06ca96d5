// The title bar this backend draws on its undecorated toplevels: the icon
// that opens the system menu, the caption and the close box. Dragging it
// moves the window; a right click opens the system menu at the pointer.
#pragma once

#include "NativeWindow.h"

namespace platform::backend {

// The title bar of `dialog`, its parts noted in the dialog's NativeWindow.
GtkWidget* BuildTitleBar(core::WindowRecord& dialog, const std::wstring& caption);

} // namespace platform::backend
