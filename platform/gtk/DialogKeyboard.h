// The keys a dialog takes itself, wherever its focus is: Enter, Escape,
// Alt+F4, and Alt+Space, Shift+F10 and the Menu key for the system menu, by
// the core's dialog-manager rules.
#pragma once

#include "NativeWindow.h"

namespace platform::backend {

void ConnectDialogKeys(core::WindowRecord& dialog);

} // namespace platform::backend
