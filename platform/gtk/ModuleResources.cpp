// The module's resources on ELF: the compiled resource script linked into the
// executable's .rsrc section.
#include "Backend.h"
#include "resources/LinkedResources.h"

namespace platform::backend {

std::optional<res::ResourceTable> ReadModuleResources(std::string* error) {
    return res::ReadLinkedResources(error);
}

} // namespace platform::backend
