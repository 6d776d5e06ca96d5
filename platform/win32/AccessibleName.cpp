// The platform's accessibility names a control from its own text and the
// label before it; the layer adds no names of its own to that.
#include "Backend.h"

namespace platform::backend {

void SetAccessibleName(core::WindowRecord&, const std::wstring&) {}

} // namespace platform::backend
