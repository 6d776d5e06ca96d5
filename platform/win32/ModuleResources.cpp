// The module's resources on Windows: the PE resource directory of the
// executable's own image, as the loader has mapped it.
#include "Backend.h"
#include "Win32Backend.h"
#include "resources/PeResources.h"

#include <cstdio>

namespace platform::backend {

const res::ResourceTable& ModuleResources() {
    static const res::ResourceTable table = [] {
        const auto* base = reinterpret_cast<const std::uint8_t*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
        std::string error;
        auto read = res::ReadPeResources({base, headers->OptionalHeader.SizeOfImage},
                                         res::PeLayout::Image, &error);
        if (!read) {
            std::fprintf(stderr, "quorvel: the module's resources are unreadable: %s\n",
                         error.c_str());
            return res::ResourceTable{};
        }
        return *read;
    }();
    return table;
}

} // namespace platform::backend
