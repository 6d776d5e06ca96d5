// There is no windowing system to start, nor one to lose.
#include "Backend.h"

#include <cerrno>

namespace platform::backend {

bool StartToolkit() {
    return true;
}

// The test program's own name, as the C library keeps it.
std::string ProgramName() {
    return program_invocation_short_name;
}

bool PlatformDefault(core::WindowRecord&, UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

} // namespace platform::backend
