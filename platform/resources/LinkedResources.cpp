// An ELF executable's section is found through weak symbols, so that an
// executable without resources still links and sees none.
#include "resources/LinkedResources.h"

extern "C" {
extern const std::uint8_t platform_module_rsrc_begin[] __attribute__((weak));
extern const std::uint8_t platform_module_rsrc_end[] __attribute__((weak));
}

namespace platform::res {

std::optional<ResourceTable> ReadLinkedResources(std::string* error) {
    const std::uint8_t* begin = platform_module_rsrc_begin;
    const std::uint8_t* end = platform_module_rsrc_end;
    if (begin == nullptr || end == nullptr || end <= begin)
        return ResourceTable{};
    return ResourceTable::Parse({begin, end}, error);
}

} // namespace platform::res
