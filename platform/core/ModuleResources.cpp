#include "ModuleResources.h"

#include "Backend.h"

#include <cstdio>

namespace platform::core {

const res::ResourceTable& ModuleResources() {
    static const res::ResourceTable table = [] {
        std::string error;
        std::optional<res::ResourceTable> read = backend::ReadModuleResources(&error);
        if (!read) {
            std::fprintf(stderr, "quorvel: the module's resources are unreadable: %s\n",
                         error.c_str());
            return res::ResourceTable{};
        }
        return std::move(*read);
    }();
    return table;
}

} // namespace platform::core
