// The platform needs no bringing up: its window system is always there.
#include "Backend.h"

namespace platform::backend {

bool StartToolkit() {
    return true;
}

} // namespace platform::backend
