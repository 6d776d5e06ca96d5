// Icons: a handle for each icon group of the module's resources, shared for
// the whole run.
#include "Backend.h"
#include "ModuleResources.h"

#include <map>

namespace platform::backend {
namespace {

// An icon handle is the address of its record.
struct IconRecord {
    UINT id = 0;
};

} // namespace

HICON LoadIconResource(UINT id) {
    static std::map<UINT, IconRecord> icons;
    if (!core::ModuleResources().Find(res::kTypeGroupIcon, static_cast<std::uint16_t>(id)))
        return nullptr;
    IconRecord& icon = icons[id];
    icon.id = id;
    return reinterpret_cast<HICON>(&icon);
}

void IconsChanged(core::WindowRecord&) {}

} // namespace platform::backend
