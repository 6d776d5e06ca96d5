// The module's resources: those an ELF build links into the executable.
#include "Backend.h"
#include "resources/LinkedResources.h"

namespace platform::backend {

std::optional<res::ResourceTable> ReadModuleResources(std::string* error) {
    return res::ReadLinkedResources(error);
}

} // namespace platform::backend
