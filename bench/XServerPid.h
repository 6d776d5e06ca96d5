// The process of the X server that DISPLAY names.
#pragma once

namespace bench {

// The server's process id, from the peer of a connection to it (a local
// socket tells its peer's credentials); 0 when it cannot be told.
int XServerPid();

} // namespace bench
