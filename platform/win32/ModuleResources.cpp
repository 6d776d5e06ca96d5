// The module's resources on Windows: the PE resource directory of the
// executable's own image, as the loader has mapped it.
#include "Backend.h"
#include "Win32Backend.h"
#include "resources/PeResources.h"

namespace platform::backend {

std::optional<res::ResourceTable> ReadModuleResources(std::string* error) {
    const auto* base = reinterpret_cast<const std::uint8_t*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    return res::ReadPeResources({base, headers->OptionalHeader.SizeOfImage}, res::PeLayout::Image,
                                error);
}

} // namespace platform::backend
