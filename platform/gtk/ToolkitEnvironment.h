// What the toolkit takes from the environment when it starts, settled
// before it does: it runs on X11, where the video host is, and starts no
// program of its own.
#pragma once

namespace platform::backend {

// Called once, before the toolkit starts.
void SettleToolkitEnvironment();

} // namespace platform::backend
