// A PE executable's resources are read from its image as the loader mapped
// it, bounded by the image's size.
#include "resources/LinkedResources.h"
#include "resources/PeResources.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace platform::res {

std::optional<ResourceTable> ReadLinkedResources(std::string* error) {
    const auto* base = reinterpret_cast<const std::uint8_t*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return ReadPeResources({base, headers->OptionalHeader.SizeOfImage}, PeLayout::Image, error);
}

} // namespace platform::res
