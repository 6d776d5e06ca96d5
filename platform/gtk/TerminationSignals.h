// SIGTERM and SIGINT end the program at once, also while a file plays.
// SDL 1.2 turns these signals into quit events when their disposition is the
// default, which would leave a killed viewer running; installed before SDL
// starts, this disposition keeps them ours.
#pragma once

namespace platform::backend {

void InstallTerminationSignals();

} // namespace platform::backend
