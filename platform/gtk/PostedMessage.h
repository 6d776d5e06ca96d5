// Messages posted rather than sent: what input asks for runs once the
// toolkit has finished delivering that input, as the platform's posted
// messages do. A command that opens a modal window or ends the dialog from
// inside the delivery of a key or click would leave the toolkit propagating
// the event through widgets that are gone or not yet realized.
#pragma once

#include "platform/Types.h"

#include <functional>
#include <gdk/gdk.h>

class CWnd;

namespace platform::backend {

// Runs `action` soon, in the main loop, if the window `window` still exists
// then.
void PostToWindow(HWND window, std::function<void(CWnd&)> action);

// While a posted action runs: the input event that was being delivered
// when it was posted (a popup menu needs it), else null.
GdkEvent* PostedInput();

// Posts `message` to `window`.
void PostMessageTo(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace platform::backend
