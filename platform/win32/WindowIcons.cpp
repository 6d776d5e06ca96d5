// Icons: the module's icon groups as the platform loads them, shared and
// never destroyed; the small icon is the group's own small image.
#include "Backend.h"
#include "Diagnose.h"
#include "NativeWindow.h"

#include <map>
#include <string>

namespace platform::backend {
namespace {

// The group each loaded icon came from.
std::map<HICON, UINT>& LoadedGroups() {
    static std::map<HICON, UINT> groups;
    return groups;
}

HICON SmallImageOf(HICON icon) {
    auto found = LoadedGroups().find(icon);
    if (found == LoadedGroups().end())
        return icon;
    HANDLE small =
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(found->second), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    return small ? static_cast<HICON>(small) : icon;
}

} // namespace

HICON LoadIconResource(UINT id) {
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    if (!icon) {
        core::Diagnose("cannot load icon " + std::to_string(id) + " (error " +
                       std::to_string(GetLastError()) + ")");
        return nullptr;
    }
    LoadedGroups()[icon] = id;
    return icon;
}

void IconsChanged(core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->window)
        return;
    SendMessageW(native->window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(window.bigIcon));
    SendMessageW(
        native->window, WM_SETICON, ICON_SMALL,
        reinterpret_cast<LPARAM>(window.smallIcon ? SmallImageOf(window.smallIcon) : nullptr));
}

} // namespace platform::backend
