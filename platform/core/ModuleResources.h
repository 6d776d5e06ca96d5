// The module's resources as the core reads them: once, from the executable.
#pragma once

#include "resources/Resources.h"

namespace platform::core {

// res::ReadLinkedResources once, the same table for the whole run (an empty
// one, its reason diagnosed, when it is unreadable).
const res::ResourceTable& ModuleResources();

} // namespace platform::core
