// Descriptors 0, 1 and 2 are open before anything else in the process opens
// a file or a socket. A program started with one of them closed (`quorvel
// 2>&-`) would otherwise get its X connection as that number, and the trace,
// written to standard error, would go into the X protocol stream.
#pragma once

namespace platform::backend {

// Opens /dev/null on each of the three that is closed; ends the process
// (status 1) when it cannot. Run from the executable's pre-initialisation
// array, ahead of every library's constructor and every static object.
void OpenStandardStreams(int argc, char** argv, char** envp);

} // namespace platform::backend
