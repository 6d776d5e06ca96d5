// The keys a dialog takes itself: Enter, Escape, Alt+F4 and Alt+Space, by
// the core's dialog-manager rules.
#pragma once

#include "NativeWindow.h"

namespace platform::backend {

void ConnectDialogKeys(core::WindowRecord& dialog);

} // namespace platform::backend
