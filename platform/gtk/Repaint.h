// Window operations the portable classes call into.
#pragma once

#include "platform/Menu.h"
#include "platform/Wnd.h"

namespace platform::backend {

// Has the window painted (its pending draw done) and the X server synced
// before returning; bounded, so a window that cannot paint does not hang.
void RepaintNow(CWnd* window);
// Starts moving the window with the pointer.
void BeginMove(CWnd* window);
// The default items of a modal-frame dialog's system menu.
void FillDefaultSystemMenu(CMenu& menu);

} // namespace platform::backend
