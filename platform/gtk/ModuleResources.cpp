// The module's resources on ELF: the compiled resource script linked into the
// executable's .rsrc section (see quorvel_rsrc), found through weak symbols so
// that an executable without resources still links and sees none.
#include "Backend.h"

extern "C" {
extern const std::uint8_t platform_module_rsrc_begin[] __attribute__((weak));
extern const std::uint8_t platform_module_rsrc_end[] __attribute__((weak));
}

namespace platform::backend {

std::optional<res::ResourceTable> ReadModuleResources(std::string* error) {
    const std::uint8_t* begin = platform_module_rsrc_begin;
    const std::uint8_t* end = platform_module_rsrc_end;
    if (begin == nullptr || end == nullptr || end <= begin)
        return res::ResourceTable{};
    return res::ResourceTable::Parse({begin, end}, error);
}

} // namespace platform::backend
