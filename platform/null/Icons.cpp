// Icons: a handle for each icon group of the module's resources, shared for
// the whole run.
#include "Backend.h"
#include "ModuleResources.h"

#include <map>

struct HICON__ {
    UINT id = 0;
};

namespace platform::backend {

HICON LoadIconResource(UINT id) {
    static std::map<UINT, HICON__> icons;
    if (!core::ModuleResources().Find(res::kTypeGroupIcon, static_cast<std::uint16_t>(id)))
        return nullptr;
    HICON__& icon = icons[id];
    icon.id = id;
    return &icon;
}

void IconsChanged(core::WindowRecord&) {}

} // namespace platform::backend
