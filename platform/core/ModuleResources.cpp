#include "ModuleResources.h"

#include "Diagnose.h"
#include "resources/LinkedResources.h"

namespace platform::core {

const res::ResourceTable& ModuleResources() {
    static const res::ResourceTable table = [] {
        std::string error;
        std::optional<res::ResourceTable> read = res::ReadLinkedResources(&error);
        if (!read) {
            core::Diagnose("the module's resources are unreadable: " + error);
            return res::ResourceTable{};
        }
        return std::move(*read);
    }();
    return table;
}

} // namespace platform::core
