// There is no windowing system to start, nor one to lose.
#include "Backend.h"

namespace platform::backend {

bool StartToolkit() {
    return true;
}

bool PlatformDefault(core::WindowRecord&, UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

} // namespace platform::backend
