// The module's resources as the core reads them: once, from the backend.
#pragma once

#include "resources/Resources.h"

namespace platform::core {

// The backend's ReadModuleResources once, the same table for the whole run
// (an empty one, reported on standard error, when it is unreadable).
const res::ResourceTable& ModuleResources();

} // namespace platform::core
