#include "ModuleResources.h"

#include "Backend.h"
#include "Diagnose.h"

namespace platform::core {

const res::ResourceTable& ModuleResources() {
    static const res::ResourceTable table = [] {
        std::string error;
        std::optional<res::ResourceTable> read = backend::ReadModuleResources(&error);
        if (!read) {
            core::Diagnose("the module's resources are unreadable: " + error);
            return res::ResourceTable{};
        }
        return std::move(*read);
    }();
    return table;
}

} // namespace platform::core
