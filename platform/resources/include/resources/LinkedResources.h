// The resources linked into this executable, wherever its format keeps
// them: an ELF executable carries the compiled resource script in its .rsrc
// section (see quorvel_rsrc), a PE one in its own resource directory. Each
// build compiles the reader of its format.
#pragma once

#include "resources/Resources.h"

#include <optional>
#include <string>

namespace platform::res {

// The table linked into this executable: an empty one when it carries none,
// nothing (and why in `error`) when it is unreadable.
std::optional<ResourceTable> ReadLinkedResources(std::string* error);

} // namespace platform::res
