// The layer's one way of saying why something failed: to the program's
// diagnostic sink (platform/Diagnostics.h).
#pragma once

#include <string>

namespace platform::core {

void Diagnose(const std::string& message);

} // namespace platform::core
