// The system menu on screen: a popup menu built from the window's CMenu each
// time it opens. Choosing an item posts WM_SYSCOMMAND with its id, so the
// command runs after the menu has gone.
#pragma once

#include "NativeWindow.h"

namespace platform::backend {

enum class SystemMenuPlace { UnderTitleIcon, AtPointer };

// Pops the system menu of `window` up for `event` (null from the keyboard:
// the first item is then selected).
void PopUpSystemMenuAt(core::WindowRecord& window, SystemMenuPlace place, const GdkEvent* event);

// The system menu currently popped up, or null.
GtkWidget* ActiveSystemMenu();

} // namespace platform::backend
