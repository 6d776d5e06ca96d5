// Modal runs: showing a dialog, its nested main loop, and giving the owner
// back its activation when a modal window closes.
#pragma once

#include "NativeWindow.h"

namespace platform::backend {

// Activates `owner` again (a modal window over it has closed) and has it
// drawn whole in its active state before returning; bounded.
void ReturnToOwner(core::WindowRecord* owner);

} // namespace platform::backend
