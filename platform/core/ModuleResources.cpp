#include "Backend.h"
#include "Diagnose.h"

namespace platform::backend {

const res::ResourceTable& ModuleResources() {
    static const res::ResourceTable table = [] {
        std::string error;
        std::optional<res::ResourceTable> read = ReadModuleResources(&error);
        if (!read) {
            core::Diagnose("the module's resources are unreadable: " + error);
            return res::ResourceTable{};
        }
        return std::move(*read);
    }();
    return table;
}

} // namespace platform::backend
