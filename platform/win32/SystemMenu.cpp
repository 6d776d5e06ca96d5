// The system menu is the platform's own: its default items stay its own,
// and the core's item model holds what the program appends, mirrored onto
// the real menu.
#include "Backend.h"
#include "NativeWindow.h"

namespace platform::backend {

void FillDefaultSystemMenu(CMenu& menu) {
    menu.RemoveAll();
}

void MirrorSystemMenu(core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->window || !window.systemMenu)
        return;
    HMENU menu = GetSystemMenu(native->window, FALSE);
    if (!menu)
        return;
    const std::vector<CMenu::Item>& items = window.systemMenu->Items();
    for (; native->mirroredItems < items.size(); ++native->mirroredItems) {
        const CMenu::Item& item = items[native->mirroredItems];
        AppendMenuW(menu, item.flags, item.id,
                    (item.flags & MF_SEPARATOR) ? nullptr : item.text.GetString());
    }
}

void SystemMenuChanged(core::WindowRecord& window) {
    NativeWindow* native = NativeWindow::Of(window);
    if (!native || !native->window)
        return;
    // Back to the platform's defaults, then the program's items again.
    GetSystemMenu(native->window, TRUE);
    native->mirroredItems = 0;
    MirrorSystemMenu(window);
}

void PopUpSystemMenu(core::WindowRecord& window) {
    if (NativeWindow* native = NativeWindow::Of(window); native && native->window)
        DefWindowProcW(native->window, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
}

} // namespace platform::backend
