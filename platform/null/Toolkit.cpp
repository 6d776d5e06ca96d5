// There is no windowing system to start, nor one to lose.
#include "Backend.h"

namespace platform::backend {

bool StartToolkit() {
    return true;
}

// A fixed name: standard C++ has no way to ask for the program's own, and
// the core's tests read diagnostics through a sink of their own.
std::string ProgramName() {
    return "platform-null";
}

bool PlatformDefault(core::WindowRecord&, UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

} // namespace platform::backend
