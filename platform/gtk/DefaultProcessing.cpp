// GTK has no default processing of the platform's messages: the core's
// default applies to each of them.
#include "Backend.h"

namespace platform::backend {

bool PlatformDefault(core::WindowRecord&, UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

} // namespace platform::backend
