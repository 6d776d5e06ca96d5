// The compiled resource script that an ELF executable carries in its .rsrc
// section (see quorvel_rsrc), for every backend of such an executable.
#pragma once

#include "resources/Resources.h"

#include <optional>
#include <string>

namespace platform::res {

// The table linked into this executable: an empty one when it carries none,
// nothing (and why in `error`) when it is unreadable.
std::optional<ResourceTable> ReadLinkedResources(std::string* error);

} // namespace platform::res
