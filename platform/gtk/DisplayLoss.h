// The end of the program when its X display goes away: a window killed by
// xkill or `xdotool windowkill` (the X server then closes the toolkit's
// connection and destroys every window of it), or the server itself ending.
// The program ends at once, idle or in the middle of a file, through the C
// run-time's exit, so that its exit-time handlers run in their order (SDL,
// then the application object, then the trace). The status is 1, as when
// there is no display at start-up: the program did not end by the user's
// choice.
#pragma once

#include <gdk/gdk.h>

namespace platform::backend {

// Watches `display`, the toolkit's. Called once the toolkit is up and before
// SDL starts, so that SDL's X error handlers, installed over these, hand on
// to them.
void EndOnDisplayLoss(GdkDisplay* display);

} // namespace platform::backend
